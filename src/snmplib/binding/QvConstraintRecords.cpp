/*
 * Keeps one record per edit key in a map and runs an edit's change and exit sequences. Each
 * sequence looks up the record and asks QvCheckChange or QvCheckExit for a verdict. It then turns
 * that verdict into an action struct that the widget handler carries out, calling the saved
 * handler only for a text that passed. The saved handler may unregister the edit, so neither
 * sequence uses the record it found once that handler has run.
 */
#include "snmplib/binding/QvConstraintRecords.h"

#include "snmplib/binding/QvConstraintChecks.h"

#include <algorithm>

QvConstraintRecord& QvConstraintRecords::Register(std::string_view format, EditKey edit)
{
    // The parse comes first, so a bad format raises before operator[] can create an empty record.
    // For a key already present, operator[] keeps its LastAcceptedText.
    QvConstraintRule rule = QvParseConstraint(format);
    QvConstraintRecord& record = m_records[edit];
    record.Rule = std::move(rule);
    return record;
}

void QvConstraintRecords::RegisterAll(std::string_view formats, std::span<const EditKey> edits)
{
    const std::vector<std::string> pieces = QvSplitConstraints(formats);
    const std::size_t count = std::min(pieces.size(), edits.size());
    for (std::size_t i = 0; i < count; ++i)
        Register(pieces[i], edits[i]);
}

bool QvConstraintRecords::Unregister(EditKey edit)
{
    return m_records.erase(edit) > 0;
}

QvConstraintRecord* QvConstraintRecords::Find(EditKey edit)
{
    const auto found = m_records.find(edit);
    return found == m_records.end() ? nullptr : &found->second;
}

const QvConstraintRecord* QvConstraintRecords::Find(EditKey edit) const
{
    const auto found = m_records.find(edit);
    return found == m_records.end() ? nullptr : &found->second;
}

QvChangeAction QvConstraintRecords::Change(
    EditKey edit, std::string_view text, int caret, const SavedHandler& saved)
{
    QvChangeAction action;
    const QvConstraintRecord* record = Find(edit);
    if (record == nullptr)
        return action;
    // A reference would dangle once the handler's erase destroyed the map node, and
    // QvLengthReached below still needs the rule.
    const QvConstraintRule rule = record->Rule; // the saved handler may unregister the edit
    QvChangeResult result = QvCheckChange(rule, text, caret);
    switch (result.Do) {
    case QvChangeResult::Action::LeaveAlone:
        break;
    case QvChangeResult::Action::NextField:
    case QvChangeResult::Action::Refused:
        action.SetText = true;
        action.Text = std::move(result.Text);
        action.Caret = result.Caret;
        action.Beep = result.Do == QvChangeResult::Action::Refused;
        action.MoveFocus = result.Do == QvChangeResult::Action::NextField;
        break;
    case QvChangeResult::Action::PassOn:
        // An empty SavedHandler counts as not refusing. A handler answering true suppresses the
        // length-based focus move.
        if (saved && saved())
            break;
        // This checks the text passed in, not whatever the edit holds after the handler ran.
        action.MoveFocus = QvLengthReached(rule, text);
        break;
    }
    return action;
}

QvExitAction QvConstraintRecords::Exit(EditKey edit, std::string_view text, const SavedHandler& saved)
{
    QvExitAction action;
    const QvConstraintRecord* record = Find(edit);
    if (record == nullptr)
        return action;
    QvExitResult result = QvCheckExit(record->Rule, text);
    switch (result.Result) {
    case QvExitResult::Outcome::LeaveAlone:
    case QvExitResult::Outcome::AcceptedEmpty:
        break;
    case QvExitResult::Outcome::Refused:
        action.ShowMessage = true;
        action.Message = std::move(result.Message);
        action.SetText = true;
        action.Text = record->LastAcceptedText;
        action.Refocus = true;
        break;
    case QvExitResult::Outcome::Passed: {
        // Copied before the handler runs, because the handler may erase the record this string
        // lives in.
        const std::string lastAccepted = record->LastAcceptedText;
        const bool handlerRefused = saved && saved();
        // The saved handler may have unregistered the edit.
        QvConstraintRecord* current = Find(edit);
        if (handlerRefused) {
            action.SetText = true;
            // The handler's refusal restores the text but shows no message and does not refocus
            // the edit.
            action.Text = current != nullptr ? current->LastAcceptedText : lastAccepted;
        } else if (m_remember && current != nullptr) {
            // Nothing is remembered when the remember flag is off or the edit is no longer
            // registered.
            current->LastAcceptedText.assign(text);
        }
        break;
    }
    }
    return action;
}
