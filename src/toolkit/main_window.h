#pragma once

#include "toolkit/menu.h"

#include <QMainWindow>

#include <memory>
#include <string>

class QLabel;
class QScrollArea;
class QStatusBar;

namespace toolkit {

// What closing a form does with it.
enum class CloseAction { None, Hide, Free, Minimize };

// A top-level form with a menu bar, a client area and a status bar.
// A derived form runs its creation event (FormCreate) at the end of its own
// constructor; activation and close events arrive from the window system.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    int Width() const { return width(); }
    void SetWidth(int width);
    int Height() const { return height(); }
    void SetHeight(int height);

    // The client area: inside the borders, between the menu bar and the
    // status bar while that is shown; the central widget fills it. A menu
    // bar that wraps at a narrow width takes its extra rows from the window,
    // not from the client area, so set the width before the height.
    int ClientWidth() const { return width(); }
    void SetClientWidth(int width);
    int ClientHeight() const;
    void SetClientHeight(int height);
    void SetClientSize(int width, int height);

    MenuBar& Menu() { return *m_menu; }

protected:
    // Called on every activation of the window.
    virtual void FormActivate() { }
    // Called when the window is asked to close; the action decides what happens.
    virtual void FormClose(CloseAction& action) { action = CloseAction::Hide; }

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The rows the menu bar and a shown status bar take at that width.
    int barsHeight(int width) const;

    std::unique_ptr<MenuBar> m_menu;
};

} // namespace toolkit
