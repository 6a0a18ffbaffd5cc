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
    if (QWidget* parent = Widget()->parentWidget())
        AlignChildrenOnResize(parent);
    realignParent();
}

void Control::SetParent(QWidget* parent)
{
    // A control becomes a child widget of its new parent, as Qt's own setParent makes it.
    Reparent(parent, Widget()->windowFlags() & ~Qt::WindowType_Mask);
}

void Control::Reparent(QWidget* parent, Qt::WindowFlags flags)
{
    // A control is shown unless hidden on purpose: a window that was never
    // shown counts as shown, as a control created without a parent is.
    const bool wasHidden = Widget()->isHidden() && Widget()->testAttribute(Qt::WA_WState_ExplicitShowHide);
    Widget()->setParent(parent, flags);
    if (!wasHidden)
        Widget()->show();
    if (m_align != Alignment::None && parent)
        AlignChildrenOnResize(parent);
    realignParent();
}

void Control::realignParent()
{
    // A control that sits at an edge moves its neighbours when it changes.
    if (m_align == Alignment::None)
        return;
    if (QWidget* parent = Widget()->parentWidget())
        AlignChildren(parent);
}

std::string Control::Name() const
{
    return Widget()->objectName().toStdString();
}

void Control::SetName(const std::string& name)
{
    Widget()->setObjectName(toQt(name));
}

bool Control::Visible() const
{
    // The control's own setting, whether or not its window is shown yet.
    return !Widget()->isHidden();
}

void Control::SetVisible(bool visible)
{
    Widget()->setVisible(visible);
    realignParent();
}

bool Control::Enabled() const
{
    return Widget()->isEnabled();
}

void Control::SetEnabled(bool enabled)
{
    Widget()->setEnabled(enabled);
}

int Control::Left() const
{
    return Widget()->x();
}

void Control::SetLeft(int left)
{
    Widget()->move(left, Widget()->y());
}

int Control::Top() const
{
    return Widget()->y();
}

void Control::SetTop(int top)
{
    Widget()->move(Widget()->x(), top);
}

int Control::Width() const
{
    return Widget()->width();
}

void Control::SetWidth(int width)
{
    Widget()->resize(width, Widget()->height());
    realignParent();
}

int Control::Height() const
{
    return Widget()->height();
}

void Control::SetHeight(int height)
{
    Widget()->resize(Widget()->width(), height);
    realignParent();
}

void Control::SetBounds(int left, int top, int width, int height)
{
    Widget()->setGeometry(left, top, width, height);
    realignParent();
}

QColor Control::Color() const
{
    return Widget()->palette().color(Widget()->backgroundRole());
}

void Control::SetColor(const QColor& color)
{
    QPalette palette = Widget()->palette();
    const QPalette standard = Widget()->style()->standardPalette();
    // Entry fields paint Base, everything else their background role; a
    // colour covers both.
    for (const QPalette::ColorRole role : { Widget()->backgroundRole(), QPalette::Base })
        palette.setColor(role, color.isValid() ? color : standard.color(role));
    Widget()->setPalette(palette);
    Widget()->setAutoFillBackground(color.isValid());
}

QColor Control::FontColor() const
{
    return Widget()->palette().color(Widget()->foregroundRole());
}

void Control::SetFontColor(const QColor& color)
{
    QPalette palette = Widget()->palette();
    const QPalette standard = Widget()->style()->standardPalette();
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(role, color.isValid() ? color : standard.color(role));
    Widget()->setPalette(palette);
}

bool Control::TabStop() const
{
    return (Widget()->focusPolicy() & Qt::TabFocus) != 0;
}

void Control::SetTabStop(bool tabStop)
{
    Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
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
    Widget()->setToolTip(m_showHint ? toQt(m_hint) : OwnHint());
}

std::string Control::AccessibleName() const
{
    return Widget()->accessibleName().toStdString();
}

void Control::SetAccessibleName(const std::string& name)
{
    Widget()->setAccessibleName(toQt(name));
}

bool Control::Focused() const
{
    return Widget()->hasFocus();
}

void Control::SetFocus()
{
    Widget()->setFocus(Qt::OtherFocusReason);
}

} // namespace toolkit
