#include "toolkit/form.h"

#include "toolkit/align.h"
#include "toolkit/bit_btn.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

namespace toolkit {

namespace {

QWidget* mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window))
            return window;
    return nullptr;
}

// A window centred on another that stands near the screen's edge would lie
// partly outside the screen: it is moved back inside the screen's available
// area. One larger than that area keeps its top-left corner on the screen,
// where its caption and its first columns are.
QRect insideAvailableArea(QRect frame, const QScreen& screen)
{
    const QRect area = screen.availableGeometry();
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    return frame;
}

} // namespace

Form::Form(QWidget* owner)
    : QDialog(owner)
    , Control(owner)
{
    AlignChildrenOnResize(this);
}

void Form::SetParent(QWidget* parent)
{
    Reparent(
        parent, m_borderStyle == FormBorder::None && parent ? Qt::WindowFlags(Qt::Widget) : windowFlags());
}

ModalResult Form::ShowModal()
{
    m_result = ModalResult::None;
    m_inModal = true;
    exec();
    m_inModal = false;
    return m_result;
}

void Form::SetModalResult(ModalResult result)
{
    m_result = result;
    if (!m_inModal || result == ModalResult::None)
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_inModal && m_result != ModalResult::None)
            close();
    });
}

std::string Form::Caption() const
{
    return windowTitle().toStdString();
}

void Form::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
    setAccessibleName(windowTitle());
}

void Form::SetClientWidth(int width)
{
    applySize(width, height());
}

void Form::SetClientHeight(int height)
{
    applySize(width(), height);
}

void Form::applySize(int width, int height)
{
    // A dialog border is fixed once shown; its own size changes still apply.
    if (m_borderStyle == FormBorder::Dialog && isVisible())
        setFixedSize(width, height);
    else
        resize(width, height);
}

void Form::SetBorderStyle(FormBorder style)
{
    m_borderStyle = style;
    const bool wasVisible = isVisible();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    switch (style) {
    case FormBorder::Sizeable:
        setWindowFlags(Qt::Dialog);
        setSizeGripEnabled(false);
        break;
    case FormBorder::Dialog:
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        break;
    case FormBorder::None:
        // Inside a parent it is a child form; on its own a frameless window.
        setWindowFlags(parentWidget() ? Qt::Widget : Qt::Dialog | Qt::FramelessWindowHint);
        break;
    }
    if (wasVisible)
        show();
}

void Form::setVisible(bool visible)
{
    if (visible && !isVisible() && isWindow())
        placeOnScreen();
    QDialog::setVisible(visible);
}

void Form::placeOnScreen()
{
    if (m_borderStyle == FormBorder::Dialog)
        setFixedSize(size());
    QRect target;
    switch (m_position) {
    case FormPosition::Designed:
        return;
    case FormPosition::MainFormCenter:
        if (QWidget* main = mainWindow(); main && main != this)
            target = main->frameGeometry();
        break;
    case FormPosition::OwnerFormCenter:
        if (Owner())
            target = Owner()->window()->frameGeometry();
        break;
    case FormPosition::ScreenCenter:
        break;
    }
    if (!target.isValid() && screen())
        target = screen()->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(target.center());
    move(frame.topLeft());
    keepInsideScreen();
}

void Form::keepInsideScreen()
{
    const QRect frame = frameGeometry();
    const QScreen* onScreen = QGuiApplication::screenAt(frame.center());
    if (!onScreen)
        onScreen = screen();
    if (!onScreen)
        return;
    const QRect inside = insideAvailableArea(frame, *onScreen);
    if (inside != frame)
        move(inside.topLeft());
}

void Form::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Fire(m_onActivate, this);
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The frame's borders are known only once the window exists; a placed
    // window that they push over the screen's edge is moved back.
    if (!event->spontaneous() && isWindow() && m_position != FormPosition::Designed)
        keepInsideScreen();
    if (!event->spontaneous())
        Fire(m_onShow, this);
}

void Form::closeEvent(QCloseEvent* event)
{
    CloseAction action = CloseAction::Hide;
    if (CloseEvent handler = m_onClose)
        handler(this, action);
    if (action == CloseAction::None) {
        // The form stays, and so does the modal display.
        m_result = ModalResult::None;
        event->ignore();
        return;
    }
    if (m_result == ModalResult::None)
        m_result = ModalResult::Cancel;
    if (action == CloseAction::Minimize) {
        event->ignore();
        showMinimized();
        return;
    }
    if (action == CloseAction::Free)
        setAttribute(Qt::WA_DeleteOnClose, true);
    // Hides the window and ends a running modal display.
    done(QDialog::Rejected);
    event->accept();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Unlike QDialog, Escape never closes the form by itself.
        if (!clickCancelButton())
            event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Form::clickCancelButton()
{
    for (QPushButton* child : findChildren<QPushButton*>()) {
        auto* button = dynamic_cast<BitBtn*>(child);
        if (button && button->Cancel() && button->isVisible() && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

} // namespace toolkit
