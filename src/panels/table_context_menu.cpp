#include "panels/table_context_menu.h"

#include "panels/table_auto_refresh.h"
#include "toolkit/list_view.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace {

QAction* MakeAction(QObject* parent, const char* text, const QKeySequence& keys = {})
{
    auto* action = new QAction(QString::fromUtf8(text), parent);
    if (!keys.isEmpty())
        action->setShortcut(keys);
    return action;
}

// A caption as a menu shows it: its own "&" is not a mnemonic.
QString MenuText(const std::string& caption)
{
    return QString::fromStdString(caption).replace('&', "&&");
}

} // namespace

TableContextMenu::TableContextMenu(toolkit::ListView* list, QWidget* window, Handlers handlers)
    : QObject(list)
    , m_list(list)
    , m_handlers(std::move(handlers))
{
    m_copyCell = MakeAction(this, "Copy &Cell");
    m_copyRow = MakeAction(this, "Copy &Row", QKeySequence::Copy);
    m_copyTable = MakeAction(this, "Copy &Table");
    m_find = MakeAction(this, "&Find…", QKeySequence::Find);
    m_saveAs = MakeAction(this, "&Save As…", QKeySequence::Save);
    m_fitColumns = MakeAction(this, "Fit Co&lumns");

    // Ctrl+C belongs to the rows only: in the find field it copies the
    // field's text as everywhere else.
    m_copyRow->setShortcutContext(Qt::WidgetShortcut);
    list->addAction(m_copyRow);
    for (QAction* windowWide : { m_find, m_saveAs }) {
        windowWide->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window->addAction(windowWide);
    }

    connect(m_copyCell, &QAction::triggered, this, [this] {
        if (m_handlers.CopyCell)
            m_handlers.CopyCell(m_cellColumn);
    });
    const auto relay = [this](QAction* action, const std::function<void()> Handlers::*handler) {
        connect(action, &QAction::triggered, this, [this, handler] {
            if (const std::function<void()> run = m_handlers.*handler)
                run();
        });
    };
    relay(m_copyRow, &Handlers::CopyRow);
    relay(m_copyTable, &Handlers::CopyTable);
    relay(m_find, &Handlers::Find);
    relay(m_saveAs, &Handlers::SaveAs);
    relay(m_fitColumns, &Handlers::FitColumns);

    // The menu opens from the rows and from the header, by mouse and by key.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        list, &QWidget::customContextMenuRequested, this, [this](QPoint inViewport) { showAt(inViewport); });
    QHeaderView* header = list->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](QPoint inHeader) {
        m_cellColumn = header->logicalIndexAt(inHeader);
        showAt(m_list->viewport()->mapFromGlobal(header->mapToGlobal(inHeader)));
    });
    list->installEventFilter(this);
}

TableContextMenu::~TableContextMenu() = default;

bool TableContextMenu::eventFilter(QObject* watched, QEvent* event)
{
    // The menu key, and Shift+F10 on keyboards that have none, open the
    // menu at the current row. The key's release is kept from the window
    // system, which would otherwise open the menu a second time.
    if (watched == m_list && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        if (menuKey || shiftF10) {
            if (event->type() == QEvent::KeyPress) {
                const QRect current = m_list->visualRect(m_list->currentIndex());
                showAt(current.isValid() ? current.center() : QPoint(0, 0));
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TableContextMenu::showAt(QPoint inViewport)
{
    std::unique_ptr<QMenu> menu = Build(inViewport);
    QMenu* shown = menu.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    m_open = shown;
    connect(shown, &QObject::destroyed, this, [this, shown] {
        if (m_open == shown)
            m_open = nullptr;
    });
    shown->popup(m_list->viewport()->mapToGlobal(inViewport));
}

std::unique_ptr<QMenu> TableContextMenu::Build(QPoint inViewport)
{
    const int column = m_list->columnAt(inViewport.x());
    if (column >= 0)
        m_cellColumn = column;
    else if (m_cellColumn < 0 || m_cellColumn >= m_list->ColumnCount())
        m_cellColumn = m_list->currentIndex().isValid() ? m_list->currentIndex().column() : 0;

    const bool rowChosen = static_cast<bool>(m_list->Selected());
    m_copyCell->setEnabled(rowChosen);
    m_copyRow->setEnabled(rowChosen);
    m_copyTable->setEnabled(m_list->ShownCount() > 0);
    m_saveAs->setEnabled(m_list->ColumnCount() > 0);

    auto menu = std::make_unique<QMenu>(m_list);
    menu->setAccessibleName("Table commands");
    menu->addAction(m_copyCell);
    menu->addAction(m_copyRow);
    menu->addAction(m_copyTable);
    menu->addSeparator();
    menu->addAction(m_find);
    menu->addAction(m_saveAs);
    menu->addSeparator();
    addSortMenu(*menu);
    menu->addAction(m_fitColumns);
    if (m_handlers.AutoRefreshSeconds && m_handlers.SetAutoRefreshSeconds) {
        menu->addSeparator();
        addAutoRefreshMenu(*menu);
    }
    return menu;
}

void TableContextMenu::addAutoRefreshMenu(QMenu& menu)
{
    // Each interval with a letter of its own.
    struct Entry {
        int seconds;
        const char* text;
    };
    static const Entry entries[] = {
        { 0, "&Off" },
        { 5, "&5 s" },
        { 10, "1&0 s" },
        { 30, "&30 s" },
        { 60, "&1 min" },
        { 300, "5 &min" },
    };
    QMenu* intervals = menu.addMenu("Refresh &Automatically");
    auto* group = new QActionGroup(intervals);
    const int chosen = m_handlers.AutoRefreshSeconds();
    for (const Entry& entry : entries) {
        QAction* action = intervals->addAction(QString::fromUtf8(entry.text));
        action->setCheckable(true);
        action->setChecked(entry.seconds == chosen);
        action->setActionGroup(group);
        connect(action, &QAction::triggered, this, [this, seconds = entry.seconds] {
            if (m_handlers.SetAutoRefreshSeconds)
                m_handlers.SetAutoRefreshSeconds(seconds);
        });
    }
}

void TableContextMenu::addSortMenu(QMenu& menu)
{
    QMenu* sortMenu = menu.addMenu("Sort &by");
    auto* columns = new QActionGroup(sortMenu);
    const auto addColumn = [&](const QString& text, int column) {
        QAction* action = sortMenu->addAction(text);
        action->setCheckable(true);
        action->setChecked(m_list->SortColumn() == column);
        action->setActionGroup(columns);
        connect(action, &QAction::triggered, this, [this, column] {
            if (m_list->SortColumn() != column)
                m_list->SortBy(column, false);
        });
    };
    addColumn("&Agent's Order", -1);
    // The columns in the order they are shown; a hidden column is not offered.
    for (const int column : m_list->ColumnOrder())
        if (m_list->ColumnWidth(column) > 0)
            addColumn(MenuText(m_list->ColumnCaption(column)), column);

    sortMenu->addSeparator();
    auto* directions = new QActionGroup(sortMenu);
    const bool sorted = m_list->SortColumn() >= 0;
    for (const bool descending : { false, true }) {
        QAction* action = sortMenu->addAction(descending ? "&Descending" : "A&scending");
        action->setCheckable(true);
        action->setChecked(sorted && m_list->SortDescending() == descending);
        action->setEnabled(sorted);
        action->setActionGroup(directions);
        connect(action, &QAction::triggered, this,
            [this, descending] { m_list->SortBy(m_list->SortColumn(), descending); });
    }
}
