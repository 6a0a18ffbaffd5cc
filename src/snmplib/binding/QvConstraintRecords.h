#pragma once

#include "snmplib/binding/QvConstraintFormat.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

// The registered edits of one QvEditConstraint without the edits
// themselves: per edit its rule and its last accepted text, and the change
// and exit sequences that the edit's handlers run. An edit is known by an
// opaque key (its address); the records never touch it. The saved handlers
// of an edit stay with the widget code that installs the constraint's own.
//
// The widget side of a constraint registers an edit here first (a bad format
// raises before the edit is touched), then gives the edit the maximum length
// QvEditMaxLength names and the rule's width when it has one, and installs
// its handlers. Its change handler passes the edit's text and caret to
// Change and carries out the answer; its exit handler does the same with
// Exit. Both hand over the edit's saved handler as a SavedHandler.

// One registered edit.
struct QvConstraintRecord {
    QvConstraintRule Rule;
    // Put back after a refused text; empty at registration, so a refusal
    // before any accepted text empties the edit.
    std::string LastAcceptedText;
};

// What the change handler does to the edit after the change sequence.
struct QvChangeAction {
    bool SetText = false; // give the edit Text, caret at Caret
    std::string Text;
    int Caret = 0;
    bool Beep = false; // 1000 Hz for 200 ms
    bool MoveFocus = false; // post the move-to-next-control request to the owner window
};

// What the exit handler does to the edit after the exit sequence.
struct QvExitAction {
    bool ShowMessage = false; // message box: Message, application title, OK, owner window as parent
    std::string Message;
    bool SetText = false; // give the edit Text (its last accepted text)
    std::string Text;
    bool Refocus = false; // put the focus back on the edit
};

class QvConstraintRecords {
public:
    using EditKey = const void*;
    // Runs an edit's saved handler, if it has one, and answers whether the
    // edit's tag is -1 afterwards (the handler refused to go on).
    using SavedHandler = std::function<bool()>;

    // remember: after a passed exit check the text becomes the edit's last
    // accepted text (the panel controller sets it).
    explicit QvConstraintRecords(bool remember = true)
        : m_remember(remember)
    {
    }

    // Reads the format (QvParseConstraint, which raises on a bad format; then
    // nothing changes) and creates the edit's record, or replaces the rule of
    // the record it already has, keeping its last accepted text. Returns the
    // record; it stays valid until the edit is unregistered.
    QvConstraintRecord& Register(std::string_view format, EditKey edit);

    // Cuts the text into constraints (QvSplitConstraints) and registers them
    // in order for the first, second, ... edit. Pieces beyond the last edit,
    // and edits beyond the last piece, are left out. A bad piece raises as
    // Register does, the pieces before it staying registered.
    void RegisterAll(std::string_view formats, std::span<const EditKey> edits);

    // Drops the edit's record; false when it had none.
    bool Unregister(EditKey edit);

    // The edit's record, or nullptr.
    QvConstraintRecord* Find(EditKey edit);
    const QvConstraintRecord* Find(EditKey edit) const;
    std::size_t Count() const { return m_records.size(); }

    bool Remember() const { return m_remember; }
    void SetRemember(bool remember) { m_remember = remember; }

    // The change sequence for the edit's new text and caret: nothing for an
    // unregistered edit, a placeholder or empty text; the text without the
    // next-field character and a focus move; the text without the first
    // refused character and a beep; else the saved handler runs and, unless
    // it answers true, the focus moves on when QvLengthReached says so.
    QvChangeAction Change(EditKey edit, std::string_view text, int caret, const SavedHandler& saved = {});

    // The exit sequence for the edit's text: nothing for an unregistered
    // edit, a placeholder text or an accepted empty text; a refused text
    // shows the message and gets the last accepted text and the focus back;
    // a passed text runs the saved handler, and when it answers true the
    // last accepted text comes back without the focus; otherwise, with the
    // remember flag, the text becomes the last accepted text.
    QvExitAction Exit(EditKey edit, std::string_view text, const SavedHandler& saved = {});

private:
    std::map<EditKey, QvConstraintRecord> m_records;
    bool m_remember;
};
