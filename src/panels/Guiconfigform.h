#pragma once

#include "toolkit/form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QvSNMPRequest2Edits;
class TSNMPEditorPanel;
class TSNMPListViewPanel;

// The window message that starts the first read once the window runs its
// modal loop (WM_APP + 1234).
constexpr int WM_REFRESHFORM = 34002;

// What a configuration window holds; it is chosen once.
enum TFormType : std::uint8_t { ftNone = 0, ftEditor = 1, ftListView = 2, ftPages = 3 };

// The modal window in which a device table or a scalar group is shown. It
// holds no SNMP logic: it builds its one panel for a panel controller,
// starts the first read once it is on screen and lets no request run on
// when it closes. It does not own the controllers, which must outlive it.
class TConfigForm : public toolkit::Form {
public:
    explicit TConfigForm(QWidget* owner = nullptr);

    std::uint8_t FormType = ftNone;
    // One entry per panel, in the order the panels were added.
    std::vector<QvSNMPRequest2Edits*> Controllers;
    // The controller read last.
    QvSNMPRequest2Edits* ActiveController = nullptr;

    // A scalar group in an editor panel.
    TSNMPEditorPanel* CreateEditorPanel(QvSNMPRequest2Edits* controller);
    // A table; a status value (an option text of the variable at the index)
    // offers the Add or Delete command, none leaves it off.
    TSNMPListViewPanel* CreateListViewPanel(QvSNMPRequest2Edits* controller, int addStatusIndex = -1,
        std::optional<std::string> addStatusValue = std::nullopt, int deleteStatusIndex = -1,
        std::optional<std::string> deleteStatusValue = std::nullopt);
    TSNMPEditorPanel* AddEditorPanel(QWidget* parent, QvSNMPRequest2Edits* controller);
    TSNMPListViewPanel* AddListViewPanel(QWidget* parent, QvSNMPRequest2Edits* controller, int addStatusIndex,
        const std::optional<std::string>& addStatusValue, int deleteStatusIndex,
        const std::optional<std::string>& deleteStatusValue);

    // Reads the controller of the visible panel; a failing read is shown in
    // its status line and the window stays open.
    void RefreshForm();
    // Stops every controller's read; the window closes once none is busy.
    // A table window keeps its layout for the next opening of its table.
    void FormClose(toolkit::Control* sender, toolkit::CloseAction& action);

    // The name a table window's layout is kept under: the table's name, or
    // the caption without the device address after its last ": ".
    std::string TableName() const;

    // The first showing of a table window puts back the layout kept for its
    // table, before the window is placed.
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;

private:
    std::vector<TSNMPListViewPanel*> ListViewPanels() const;
    // Grows the client area to the panel's size.
    void FitToPanel(const toolkit::Control& panel);
    void RestoreTableLayout();
    void SaveTableLayout();

    // Whether the window has been shown, and its table's layout put back.
    bool m_layoutRestored = false;
};
