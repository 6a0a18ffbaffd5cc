#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace toolkit {

// One entry of a menu bar or of a sub-menu: a command, a separator (caption
// "-") or a sub-menu holding further items. Items are found by name.
class MenuItem {
public:
    using Handler = std::function<void()>;

    const std::string& Name() const { return m_name; }
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool IsSeparator() const;

    // Runs the handler as a click would (nothing for items without one).
    void Click();

    // Adds an entry below this item, which becomes a sub-menu.
    MenuItem* Add(const std::string& name, const std::string& caption, Handler handler = {}, bool visible = true);
    const std::vector<std::unique_ptr<MenuItem>>& Items() const { return m_items; }

    QAction* Action() const { return m_action; }

private:
    friend class MenuBar;
    MenuItem(std::string name, QAction* action, QMenu* subMenu, Handler handler);

    std::string m_name;
    QAction* m_action;
    QMenu* m_subMenu;
    Handler m_handler;
    std::vector<std::unique_ptr<MenuItem>> m_items;
};

// The menu bar of a main window.
class MenuBar {
public:
    explicit MenuBar(QMenuBar* bar);
    ~MenuBar();

    // A top-level entry: a command when a handler is given, else a sub-menu.
    MenuItem* Add(const std::string& name, const std::string& caption, MenuItem::Handler handler = {},
                  bool visible = true);
    // The item of that name anywhere in the bar, or null.
    MenuItem* Find(const std::string& name) const;
    const std::vector<std::unique_ptr<MenuItem>>& Items() const { return m_items; }

private:
    QMenuBar* m_bar;
    std::vector<std::unique_ptr<MenuItem>> m_items;
};

} // namespace toolkit
