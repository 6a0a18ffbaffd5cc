#include "toolkit/control.h"

#include "toolkit/align.h"

#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace toolkit {

namespace {

QString toQt(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

Control::Control(QWidget* owner)
    : m_owner(owner)
{
    // Only the GUI thread creates controls, so a plain counter keeps their order.
    static unsigned long long created = 0;
    m_creationOrder = ++created;
}

void Control::SetAlign(Alignment align)
{
    m_align = align;
    if (QWidget* parent = widget()->parentWidget())
        AlignChildrenOnResize(parent);
    realignParent();
}

void Control::SetParent(QWidget* parent)
{
    // A control becomes a child widget of its new parent, as Qt's own setParent makes it.
    reparent(parent, widget()->windowFlags() & ~Qt::WindowType_Mask);
}

void Control::reparent(QWidget* parent, Qt::WindowFlags flags)
{
    // A control is shown unless hidden on purpose: a window that was never
    // shown counts as shown, as a control created without a parent is.
    const bool wasHidden = widget()->isHidden() && widget()->testAttribute(Qt::WA_WState_ExplicitShowHide);
    widget()->setParent(parent, flags);
    if (!wasHidden)
        widget()->show();
    if (m_align != Alignment::None && parent)
        AlignChildrenOnResize(parent);
    realignParent();
}

void Control::realignParent()
{
    // A control that sits at an edge moves its neighbours when it changes.
    if (m_align == Alignment::None)
        return;
    if (QWidget* parent = widget()->parentWidget())
        AlignChildren(parent);
}

std::string Control::Name() const
{
    return widget()->objectName().toStdString();
}

void Control::SetName(const std::string& name)
{
    widget()->setObjectName(toQt(name));
}

bool Control::Visible() const
{
    // The control's own setting, whether or not its window is shown yet.
    return !widget()->isHidden();
}

void Control::SetVisible(bool visible)
{
    widget()->setVisible(visible);
    realignParent();
}

bool Control::Enabled() const
{
    return widget()->isEnabled();
}

void Control::SetEnabled(bool enabled)
{
    widget()->setEnabled(enabled);
}

int Control::Left() const
{
    return widget()->x();
}

void Control::SetLeft(int left)
{
    widget()->move(left, widget()->y());
}

int Control::Top() const
{
    return widget()->y();
}

void Control::SetTop(int top)
{
    widget()->move(widget()->x(), top);
}

int Control::Width() const
{
    return widget()->width();
}

void Control::SetWidth(int width)
{
    widget()->resize(width, widget()->height());
    realignParent();
}

int Control::Height() const
{
    return widget()->height();
}

void Control::SetHeight(int height)
{
    widget()->resize(widget()->width(), height);
    realignParent();
}

void Control::SetBounds(int left, int top, int width, int height)
{
    widget()->setGeometry(left, top, width, height);
    realignParent();
}

QColor Control::Color() const
{
    return widget()->palette().color(widget()->backgroundRole());
}

void Control::SetColor(const QColor& color)
{
    QPalette palette = widget()->palette();
    const QPalette standard = widget()->style()->standardPalette();
    // Entry fields paint Base, everything else their background role; a
    // colour covers both.
    for (const QPalette::ColorRole role : { widget()->backgroundRole(), QPalette::Base })
        palette.setColor(role, color.isValid() ? color : standard.color(role));
    widget()->setPalette(palette);
    widget()->setAutoFillBackground(color.isValid());
}

QColor Control::FontColor() const
{
    return widget()->palette().color(widget()->foregroundRole());
}

void Control::SetFontColor(const QColor& color)
{
    QPalette palette = widget()->palette();
    const QPalette standard = widget()->style()->standardPalette();
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(role, color.isValid() ? color : standard.color(role));
    widget()->setPalette(palette);
}

bool Control::TabStop() const
{
    return (widget()->focusPolicy() & Qt::TabFocus) != 0;
}

void Control::SetTabStop(bool tabStop)
{
    widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void Control::SetHint(const std::string& hint)
{
    m_hint = hint;
    applyHint();
}

void Control::SetShowHint(bool show)
{
    m_showHint = show;
    applyHint();
}

void Control::applyHint()
{
    widget()->setToolTip(m_showHint ? toQt(m_hint) : QString());
}

std::string Control::AccessibleName() const
{
    return widget()->accessibleName().toStdString();
}

void Control::SetAccessibleName(const std::string& name)
{
    widget()->setAccessibleName(toQt(name));
}

bool Control::Focused() const
{
    return widget()->hasFocus();
}

void Control::SetFocus()
{
    widget()->setFocus(Qt::OtherFocusReason);
}

} // namespace toolkit
