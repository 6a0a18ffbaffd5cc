#pragma once

#include "panels/TSNMPEditorPanel.h"
#include "panels/table_row_changes.h"
#include "snmplib/QvSNMPRequest2Controls.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TListViewPanel;
class TableAutoRefresh;
class TableContextMenu;
class TableFindBar;
class TableReadProgress;

namespace toolkit {
class BitBtn;
class Form;
class ListItem;
} // namespace toolkit

// The panel of a device table: the rows read from the agent in a list view,
// the command buttons beside it and the status line below. Rows are edited,
// added and deleted through modal dialogs that borrow the hidden editor panel.
class TSNMPListViewPanel : public TSNMPEditorPanel {
public:
    TSNMPListViewPanel(QWidget* owner, QvSNMPRequest2Edits* controller);
    ~TSNMPListViewPanel() override;

    TListViewPanel* ListViewPanel = nullptr;
    // The find field under the list, and the list's commands (copy, find,
    // save, sort, fit) in its context menu and on their keys.
    TableFindBar* FindBar = nullptr;
    TableContextMenu* Commands = nullptr;
    // Reading the table again by itself every few seconds, with the rows
    // updated in place and what changed marked; Off unless chosen.
    TableAutoRefresh* AutoRefresh = nullptr;
    // Run with the button as sender around the Add and Edit dialogs.
    toolkit::NotifyEvent OnBeforeAdd;
    toolkit::NotifyEvent OnAfterAdd;
    toolkit::NotifyEvent OnBeforeEdit;
    toolkit::NotifyEvent OnAfterEdit;

    // Offer Add (Delete): the option text written into the variable at the
    // index creates (deletes) a row. A text the variable's options lack raises.
    void SetAddStatus(int index, const std::string& value);
    void SetDeleteStatus(int index, const std::string& value);

    // The interval of the automatic refresh in seconds: 0 (Off), 5, 10, 30,
    // 60 or 300; any other value is Off.
    void SetAutoRefreshSeconds(int seconds);
    int AutoRefreshSeconds() const;
    // The rounds of the automatic refresh that have ended, whatever their outcome.
    int AutoRefreshRoundsDone() const;

    void RefreshTable(toolkit::Control* sender);
    void AddEntry(toolkit::Control* sender);
    void EditEntry(toolkit::Control* sender);
    void DeleteEntry(toolkit::Control* sender);
    void ListViewClick(toolkit::Control* sender);
    void ListViewDblClick(toolkit::Control* sender);
    void UpdateCount(toolkit::Control* sender);
    void ShowItemHint(toolkit::Control* sender, int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowDialog;
    // The Add and Edit dialogs' shared frame: the dialog over this panel's
    // window with a panel of its own that shares this panel's status line.
    std::unique_ptr<RowDialog> CreateRowDialog(const std::string& captionSuffix);
    // Lays out the borrowed editor panel in the dialog and sizes it.
    void ArrangeRowDialog(RowDialog& dialog);
    // Gives the editor panel back, releases the dialog and reads the table again.
    void ReleaseRowDialog(std::unique_ptr<RowDialog> dialog);
    std::string DialogCaption() const;
    void SetRowButtonsEnabled(bool enabled);
    void ShowButton(toolkit::BitBtn* button);
    // Finds the option among the items of the variable's combo box; -1 when
    // the variable has none or lacks the option.
    int FindOption(int index, const std::string& value) const;
    // Sorting by the header, the find field and the list's context menu.
    void InstallTableCommands();
    // Shows every read's progress from its start. At its end the columns
    // are refitted, the controller's own completion handler runs, and then
    // the window is put back as it is without a read.
    void InstallReadEnd();
    // At the end of a read: the row that was open in the Edit dialog is
    // chosen again, found by its index among the rows read anew.
    void ReadEnded();
    // The texts of the row's index columns: the instance it stands for,
    // whatever its position.
    std::vector<std::string> RowKey(const toolkit::ListItem& item) const;
    // The list's columns that hold the index; none in a list known by all
    // its texts.
    std::vector<int> KeyColumns() const;

    // The automatic refresh: its menu, its rounds and how a round's read
    // differs from Refresh (the rows are taken aside, not into the list).
    void InstallAutoRefresh();
    bool StartRound();
    // Every read tells its start here, before its first row.
    void ReadStarting();
    // At the end of a round's read: the rows read are applied to the list
    // (or, after a failure, the list is marked not current; after Stop it
    // stays as it was) and the status line tells the changes.
    void FinishRound();
    // Ends a round under way (within a second) and keeps the next one from
    // starting until ResumeRounds: no round runs beside a dialog's write.
    void PauseRounds();
    void ResumeRounds();

    bool m_readEndInstalled = false;
    QvSNMPRequest2Controls::CompletionEvent m_previousReadEnd;
    std::function<void()> m_previousReadStart;
    TableReadProgress* m_progress = nullptr; // owned by the button column
    // The index of the row to choose again once the read under way ends.
    std::optional<std::vector<std::string>> m_reselectKey;
    // The rows of the round under way, and its read's outcome once told.
    ReadRows m_roundRows;
    bool m_roundStarting = false;
    std::optional<bool> m_roundSucceeded;
    bool m_windowClosing = false;
};
