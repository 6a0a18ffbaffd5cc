#include "toolkit/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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

} // namespace

MenuItem::MenuItem(std::string name, QAction* action, QMenu* subMenu, Handler handler)
    : m_name(std::move(name)), m_action(action), m_subMenu(subMenu), m_handler(std::move(handler))
{
    if (m_handler)
        QObject::connect(m_action, &QAction::triggered, [this] { Click(); });
}

std::string MenuItem::Caption() const
{
    return IsSeparator() ? "-" : m_action->text().toStdString();
}

void MenuItem::SetCaption(const std::string& caption)
{
    m_action->setText(QString::fromStdString(caption));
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
    QAction* action = caption == "-" ? m_subMenu->addSeparator()
                                     : m_subMenu->addAction(QString::fromStdString(caption));
    action->setVisible(visible);
    m_items.push_back(std::unique_ptr<MenuItem>(new MenuItem(name, action, nullptr, std::move(handler))));
    return m_items.back().get();
}

MenuBar::MenuBar(QMenuBar* bar) : m_bar(bar) { }

MenuBar::~MenuBar() = default;

MenuItem* MenuBar::Add(const std::string& name, const std::string& caption, MenuItem::Handler handler,
                       bool visible)
{
    QAction* action = nullptr;
    QMenu* subMenu = nullptr;
    if (handler) {
        action = m_bar->addAction(QString::fromStdString(caption));
    } else {
        subMenu = m_bar->addMenu(QString::fromStdString(caption));
        action = subMenu->menuAction();
    }
    action->setVisible(visible);
    m_items.push_back(std::unique_ptr<MenuItem>(new MenuItem(name, action, subMenu, std::move(handler))));
    return m_items.back().get();
}

MenuItem* MenuBar::Find(const std::string& name) const
{
    return findIn(m_items, name);
}

} // namespace toolkit
