#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace toolkit {
class ListView;
}

// The commands of a table's list, in its context menu and on their keys:
// Copy Cell, Copy Row (Ctrl+C in the list), Copy Table, Find… (Ctrl+F),
// Save As… (Ctrl+S), Fit Columns, a "Sort by" submenu that does by
// keyboard what a click on a column's header does, and a "Refresh
// Automatically" submenu of the intervals, one of them checked. The menu opens by the
// right mouse button on the rows or the header, by the menu key and by
// Shift+F10.
class TableContextMenu : public QObject {
public:
    // What the commands do; the menu only offers them. The cell's column is
    // the one the menu was opened over.
    struct Handlers {
        std::function<void(int column)> CopyCell;
        std::function<void()> CopyRow;
        std::function<void()> CopyTable;
        std::function<void()> Find;
        std::function<void()> SaveAs;
        std::function<void()> FitColumns;
        // The interval of the automatic refresh in seconds (0: Off); the
        // submenu is offered when both are given.
        std::function<int()> AutoRefreshSeconds;
        std::function<void(int seconds)> SetAutoRefreshSeconds;
    };

    // The keys of the window-wide commands (Find, Save As) work anywhere in
    // the window; those of the row (Copy Row) in the list.
    TableContextMenu(toolkit::ListView* list, QWidget* window, Handlers handlers);
    ~TableContextMenu() override;

    // Builds the menu as it is offered at a point of the list's viewport
    // (the row under it is selected first, as a right click selects).
    std::unique_ptr<QMenu> Build(QPoint inViewport);
    // The menu open at the moment, if any (for tests and screen readers).
    QMenu* OpenMenu() const { return m_open; }

    QAction* CopyCellAction() const { return m_copyCell; }
    QAction* CopyRowAction() const { return m_copyRow; }
    QAction* CopyTableAction() const { return m_copyTable; }
    QAction* FindAction() const { return m_find; }
    QAction* SaveAsAction() const { return m_saveAs; }
    QAction* FitColumnsAction() const { return m_fitColumns; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAt(QPoint inViewport);
    void addSortMenu(QMenu& menu);
    void addAutoRefreshMenu(QMenu& menu);

    toolkit::ListView* m_list;
    Handlers m_handlers;
    int m_cellColumn = -1;
    QMenu* m_open = nullptr;
    QAction* m_copyCell;
    QAction* m_copyRow;
    QAction* m_copyTable;
    QAction* m_find;
    QAction* m_saveAs;
    QAction* m_fitColumns;
};
