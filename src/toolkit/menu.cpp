#include "toolkit/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <set>

namespace toolkit {

namespace {

MenuItem* findIn(const std::vector<std::unique_ptr<MenuItem>>& items, const std::string& name)
{
    for (const auto& item : items) {
        if (item->Name() == name)
            return item.get();
        if (MenuItem* found = findIn(item->Items(), name))
            return found;
    }
    return nullptr;
}

// The letters and digits of a caption that may mark it, in the order they
// are preferred: the words' initials, then the rest; each letter once.
QString mnemonicCandidates(const QString& caption)
{
    QString candidates;
    for (bool initials : { true, false })
        for (int i = 0; i < caption.size(); ++i) {
            const QChar letter = caption[i].toLower();
            const bool initial = i == 0 || caption[i - 1].isSpace();
            if (caption[i].isLetterOrNumber() && initial == initials && !candidates.contains(letter))
                candidates.append(letter);
        }
    return candidates;
}

// Where the letter marks the caption: at a word's initial if one has it.
int mnemonicPosition(const QString& caption, QChar letter)
{
    int at = -1;
    for (int i = caption.size() - 1; i >= 0; --i)
        if (caption[i].toLower() == letter && (at < 0 || i == 0 || caption[i - 1].isSpace()))
            at = i;
    return at;
}

// Finds the item a letter of its own: a free one where it has one, else
// one taken from another item that can move on to a letter of its own (an
// augmenting path).
bool findLetter(
    int item, const std::vector<QString>& candidates, std::map<QChar, int>& owner, std::set<QChar>& tried)
{
    for (const QChar letter : candidates[item])
        if (!owner.contains(letter)) {
            owner[letter] = item;
            return true;
        }
    for (const QChar letter : candidates[item]) {
        if (!tried.insert(letter).second)
            continue;
        const auto held = owner.find(letter);
        if (held == owner.end() || findLetter(held->second, candidates, owner, tried)) {
            owner[letter] = item;
            return true;
        }
    }
    return false;
}

} // namespace

MenuItem::MenuItem(
    std::string name, std::string caption, QAction* action, QMenu* subMenu, Handler handler, Level* level)
    : m_name(std::move(name))
    , m_caption(std::move(caption))
    , m_action(action)
    , m_subMenu(subMenu)
    , m_handler(std::move(handler))
    , m_level(level)
{
    if (m_handler)
        QObject::connect(m_action, &QAction::triggered, [this] { Click(); });
}

std::string MenuItem::Caption() const
{
    return IsSeparator() ? "-" : m_caption;
}

void MenuItem::SetCaption(const std::string& caption)
{
    m_caption = caption;
    assignMnemonics(*m_level);
}

void MenuItem::assignMnemonics(Level& level)
{
    // A maximum matching of items to letters: every item gets a letter
    // while the level has enough, and a letter an item held before is tried
    // first, so that adding an item rarely moves another's.
    std::vector<QString> candidates(level.size());
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (level[i]->IsSeparator())
            continue;
        candidates[i] = mnemonicCandidates(QString::fromStdString(level[i]->m_caption));
        const QChar held = level[i]->m_mnemonic;
        if (!held.isNull() && candidates[i].contains(held))
            candidates[i] = QString(held) + candidates[i].remove(held);
    }
    std::map<QChar, int> owner;
    for (std::size_t i = 0; i < level.size(); ++i) {
        std::set<QChar> tried;
        findLetter(static_cast<int>(i), candidates, owner, tried);
    }
    std::vector<QChar> letters(level.size());
    for (const auto& [letter, item] : owner)
        letters[static_cast<std::size_t>(item)] = letter;
    for (std::size_t i = 0; i < level.size(); ++i)
        if (!level[i]->IsSeparator())
            level[i]->showCaption(letters[i].isNull()
                    ? -1
                    : mnemonicPosition(QString::fromStdString(level[i]->m_caption), letters[i]));
}

void MenuItem::showCaption(int mnemonicAt)
{
    // A '&' of the caption itself is shown as it is, never as a mnemonic.
    const QString caption = QString::fromStdString(m_caption);
    QString text;
    for (int i = 0; i < caption.size(); ++i) {
        if (i == mnemonicAt)
            text += QLatin1Char('&');
        text += caption[i];
        if (caption[i] == QLatin1Char('&'))
            text += QLatin1Char('&');
    }
    m_mnemonic = mnemonicAt >= 0 ? caption[mnemonicAt].toLower() : QChar();
    m_action->setText(text);
}

bool MenuItem::Visible() const
{
    return m_action->isVisible();
}

void MenuItem::SetVisible(bool visible)
{
    m_action->setVisible(visible);
}

bool MenuItem::Enabled() const
{
    return m_action->isEnabled();
}

void MenuItem::SetEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

bool MenuItem::IsSeparator() const
{
    return m_action->isSeparator();
}

void MenuItem::Click()
{
    if (m_handler)
        m_handler();
}

MenuItem* MenuItem::Add(const std::string& name, const std::string& caption, Handler handler, bool visible)
{
    if (!m_subMenu) {
        m_subMenu = new QMenu(qobject_cast<QWidget*>(m_action->parent()));
        m_action->setMenu(m_subMenu);
    }
    QAction* action = caption == "-" ? m_subMenu->addSeparator() : m_subMenu->addAction(QString());
    action->setVisible(visible);
    m_items.push_back(std::unique_ptr<MenuItem>(
        new MenuItem(name, caption, action, nullptr, std::move(handler), &m_items)));
    assignMnemonics(m_items);
    return m_items.back().get();
}

MenuBar::MenuBar(QMenuBar* bar)
    : m_bar(bar)
{
}

MenuBar::~MenuBar() = default;

MenuItem* MenuBar::Add(
    const std::string& name, const std::string& caption, MenuItem::Handler handler, bool visible)
{
    QAction* action = nullptr;
    QMenu* subMenu = nullptr;
    if (handler) {
        action = m_bar->addAction(QString());
    } else {
        subMenu = m_bar->addMenu(QString());
        action = subMenu->menuAction();
    }
    action->setVisible(visible);
    m_items.push_back(std::unique_ptr<MenuItem>(
        new MenuItem(name, caption, action, subMenu, std::move(handler), &m_items)));
    MenuItem::assignMnemonics(m_items);
    return m_items.back().get();
}

MenuItem* MenuBar::Find(const std::string& name) const
{
    return findIn(m_items, name);
}

} // namespace toolkit
