#include "toolkit/main_window.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace toolkit {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_menu(std::make_unique<MenuBar>(menuBar()))
{
}

MainWindow::~MainWindow() = default;

std::string MainWindow::Caption() const
{
    return windowTitle().toStdString();
}

void MainWindow::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

void MainWindow::SetWidth(int width)
{
    resize(width, height());
}

void MainWindow::SetHeight(int height)
{
    resize(width(), height);
}

void MainWindow::SetClientSize(int width, int height)
{
    const int menuHeight = menuBar() ? menuBar()->sizeHint().height() : 0;
    resize(width, height + menuHeight);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    CloseAction action = CloseAction::Hide;
    FormClose(action);
    switch (action) {
    case CloseAction::None:
        event->ignore();
        return;
    case CloseAction::Minimize:
        event->ignore();
        showMinimized();
        return;
    case CloseAction::Free:
        setAttribute(Qt::WA_DeleteOnClose, true);
        break;
    case CloseAction::Hide:
        break;
    }
    event->accept();
}

} // namespace toolkit
