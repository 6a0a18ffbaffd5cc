#pragma once

#include <QString>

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
// Every entry gets a mnemonic of its own on its menu level (the letter Alt
// or the open menu takes); the caption shown and read stays as given.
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
    MenuItem* Add(
        const std::string& name, const std::string& caption, Handler handler = {}, bool visible = true);
    const std::vector<std::unique_ptr<MenuItem>>& Items() const { return m_items; }

    QAction* Action() const { return m_action; }

private:
    friend class MenuBar;
    using Level = std::vector<std::unique_ptr<MenuItem>>;
    MenuItem(std::string name, std::string caption, QAction* action, QMenu* subMenu, Handler handler,
        Level* level);

    // Gives every item of the level a letter of its own, a word's initial
    // where the letters allow; an item keeps its letter while no other
    // needs it.
    static void assignMnemonics(Level& level);

    // Shows the caption with the mnemonic letter at that position marked
    // (none for -1).
    void showCaption(int mnemonicAt);

    std::string m_name;
    std::string m_caption;
    QChar m_mnemonic; // lower case; null without one
    QAction* m_action;
    QMenu* m_subMenu;
    Handler m_handler;
    Level* m_level; // this item and its siblings
    Level m_items;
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
    MenuItem::Level m_items;
};

} // namespace toolkit
