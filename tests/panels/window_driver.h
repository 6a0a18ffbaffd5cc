#pragma once

// Drives a configuration window from inside its modal loop, as a person
// would: the steps run from timers while ShowModal runs.

#include "panels/Guiconfigform.h"
#include "snmplib/QvSNMPVarList.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TSNMPEditorPanel;
class TSNMPPanel;
class TSNMPListViewPanel;

namespace toolkit {
class ListView;
} // namespace toolkit

namespace panelstest {

// A window with its controller; the window goes before the controller, as
// the controller must outlive its panels.
struct ConfigWindow {
    explicit ConfigWindow(const QvSNMPVarList& vars);
    ~ConfigWindow();

    std::unique_ptr<TConfigForm> form;
    std::unique_ptr<QvSNMPRequest2Edits> controller;
};

// Shows the window modally and calls step every 20 ms from its loop until
// step returns true; then the window is expected to close by itself. A step
// never runs inside another. Fails the test and closes the window when
// timeoutMs pass first. Returns the milliseconds the window was shown.
int RunModal(toolkit::Form& form, const std::function<bool()>& step, int timeoutMs = 30000);

// Runs once the next modal window (a dialog or a message box) is up.
void WhenModalShown(const std::function<void(QWidget* modal)>& action);

// The text of the panel's status line.
std::string StatusText(const TSNMPPanel& panel);

// Whether a read has ended with its outcome in the panel's status line.
bool ReadEnded(const TSNMPPanel& panel);

// The list's column of that caption; fails the test (and gives 0) when the
// list has none.
int ColumnNamed(const toolkit::ListView& list, const std::string& caption);

// The first child of the widget of this type.
template <typename T> T* FindChild(QWidget* parent)
{
    for (QWidget* child : parent->findChildren<QWidget*>())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

} // namespace panelstest
