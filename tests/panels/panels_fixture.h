#pragma once

#include "panels/TCtrlBtnPanel.h"
#include "panels/TEditsPanel.h"
#include "snmplib/QvSNMPVarList.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/panel.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QvOptionList;

namespace panelstest {

// One variable of a test list.
struct TestVar {
    std::string Caption;
    std::int32_t Syntax;
    std::int32_t Access;
    const QvOptionList* Options = nullptr;
    std::string Value = {};
};

// A scalar list of the variables, with OIDs of their own under a test subtree.
QvSNMPVarList ScalarVarList(const std::vector<TestVar>& variables);

// An editor panel where the SNMP editor panel keeps it: the editor panel on
// a client panel, the client panel and a button column on one holder panel.
// The Set Checked button starts disabled, as the SNMP editor panel leaves it.
class EditorHolder {
public:
    explicit EditorHolder(const QvSNMPVarList& variables);

    QWidget window;
    QvSNMPRequest2Edits controller { &window };
    toolkit::Panel* holder = nullptr;
    TCtrlBtnPanel* buttons = nullptr;
    toolkit::Panel* client = nullptr;
    TEditsPanel* edits = nullptr;
};

} // namespace panelstest
