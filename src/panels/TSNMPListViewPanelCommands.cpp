// The table panel's commands beyond its buttons: sorting by the header, the
// find field under the list, and the list's context menu with its keys.
#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "panels/table_context_menu.h"
#include "panels/table_export.h"
#include "panels/table_find_bar.h"
#include "toolkit/list_view.h"

void TSNMPListViewPanel::InstallTableCommands()
{
    toolkit::ListView* view = ListViewPanel->View;
    view->SetSortable(true);
    view->SetColumnsMovable(true);

    FindBar = new TableFindBar(ListViewPanel, view);
    FindBar->SetAlign(toolkit::Alignment::Bottom);

    TableContextMenu::Handlers handlers;
    // The cell copied is the current one: a right click makes the cell under
    // the pointer current, the arrow keys move it.
    handlers.CopyCell = [this](int) { CopyCurrentCell(*this); };
    handlers.CopyRow = [this] { CopySelectedRow(*this); };
    handlers.CopyTable = [this] { CopyShownRows(*this); };
    handlers.SaveAs = [this] { SaveShownRowsAs(*this); };
    handlers.Find = [this] { FindBar->Open(); };
    handlers.FitColumns = [this] { ListViewPanel->FitColumnsToWindow(); };
    handlers.AutoRefreshSeconds = [this] { return AutoRefreshSeconds(); };
    handlers.SetAutoRefreshSeconds = [this](int seconds) { SetAutoRefreshSeconds(seconds); };
    Commands = new TableContextMenu(view, this, std::move(handlers));
}
