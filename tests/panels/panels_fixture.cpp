#include "panels/panels_fixture.h"

#include "support/engine_fixture.h"
#include "toolkit/bit_btn.h"

#include <gtest/gtest.h>

namespace {

// One session and the built-in message texts for the whole program.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new enginetest::SessionEnvironment);

} // namespace

namespace panelstest {

QvSNMPVarList ScalarVarList(const std::vector<TestVar>& variables)
{
    std::vector<std::string> oids;
    for (std::size_t n = 1; n <= variables.size(); ++n)
        oids.push_back("1.3.6.1.4.1.64999.98." + std::to_string(n));
    std::vector<UISnmpVarDef> definitions;
    for (std::size_t n = 0; n < variables.size(); ++n) {
        const TestVar& variable = variables[n];
        UISnmpVarDef definition;
        definition.Oid = oids[n].c_str();
        definition.Caption = variable.Caption.c_str();
        definition.Syntax = variable.Syntax;
        definition.Access = variable.Access;
        definition.OptionList = const_cast<QvOptionList*>(variable.Options);
        definition.Value = variable.Value.c_str();
        definitions.push_back(definition);
    }
    definitions.push_back({});
    QvSNMPVarList list;
    list.AppendDefinitions(definitions.data());
    return list;
}

EditorHolder::EditorHolder(const QvSNMPVarList& variables)
{
    window.resize(600, 400);
    controller.Request.VarList = variables;
    holder = new toolkit::Panel(&window);
    holder->SetAlign(toolkit::Alignment::Client);
    buttons = new TCtrlBtnPanel(holder);
    client = new toolkit::Panel(holder);
    client->SetAlign(toolkit::Alignment::Client);
    edits = new TEditsPanel(client, &controller);
    buttons->SetBtn->SetEnabled(false);
    edits->ArrangeCtrlBtn(buttons);
}

} // namespace panelstest
