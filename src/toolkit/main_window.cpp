/*
 * Gives a top-level window its caption, size and client-area setters, a keyboard route into the
 * menu bar, and the hooks FormActivate and FormClose that it calls from window-system events.
 * Client sizes become window sizes by adding barsHeight, the height the menu widget and a shown
 * direct-child status bar take at a given width. The width is used first because a menu bar that
 * wraps grows taller as the window narrows. On close, FormClose picks a CloseAction, and
 * closeEvent then ignores, minimizes or accepts the close.
 */
#include "toolkit/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>

namespace toolkit {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_menu(std::make_unique<MenuBar>(menuBar()))
{
    // F10 opens the first menu, so that every command is reached without a
    // mouse; the arrows and the mnemonics go on from there.
    auto* openMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(openMenu, &QShortcut::activated, this, [this] {
        // Focuses the first top-level action that is both visible and enabled; if none qualifies,
        // F10 does nothing.
        for (QAction* action : menuBar()->actions())
            if (action->isVisible() && action->isEnabled()) {
                menuBar()->setFocus(Qt::ShortcutFocusReason);
                menuBar()->setActiveAction(action);
                return;
            }
    });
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

void MainWindow::SetClientWidth(int width)
{
    // Read before the resize, since it uses the bar height at the current width; e.g. a client of
    // 300 with 25 rows of bars at the new width gives a window of 325.
    const int client = ClientHeight();
    resize(width, client + barsHeight(width));
}

int MainWindow::ClientHeight() const
{
    return height() - barsHeight(width());
}

void MainWindow::SetClientHeight(int height)
{
    resize(width(), height + barsHeight(width()));
}

void MainWindow::SetClientSize(int width, int height)
{
    resize(width, height + barsHeight(width));
}

int MainWindow::barsHeight(int width) const
{
    // The heights the window's layout gives the bars at that width.
    auto rows = [width](const QWidget* bar) {
        if (!bar || bar->isHidden())
            return 0;
        // A bar without height-for-width returns -1, so its size hint is used instead;
        // minimumHeight keeps a floor either way.
        const int forWidth = bar->heightForWidth(width);
        return qMax(forWidth >= 0 ? forWidth : bar->sizeHint().height(), bar->minimumHeight());
    };
    // A window with no direct-child status bar or no menu widget adds 0 for it.
    return rows(menuWidget()) + rows(findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly));
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // ActivationChange also arrives when the window loses focus; the check passes only on gaining
    // it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Hide and Free accept the close; Free also makes Qt delete the window once it closes.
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
