#pragma once

#include "snmplib/binding/QvConstraintRecords.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace toolkit {
class Edit;
}

// The input rules of a panel's edits. Registering an edit under a
// constraint format gives it a maximum length (and a width) and replaces its
// change and exit handlers by the constraint's own, which remove characters
// the rule does not allow (with a beep), move the focus on at a next-field
// character or a full length, and check the text when the edit is left,
// showing the constraint message over the owner window and putting the last
// accepted text back when the check fails. The saved handlers run after the
// constraint's own and are put back by Unregister.
//
// The installed handlers reach the constraint through a weak reference: once
// the constraint is destroyed they do nothing, so edits that outlive it stay
// usable (without their saved handlers, which went with the constraint). An
// edit destroyed while registered drops its record, so a later edit at the
// same address starts afresh.
class QvEditConstraint {
public:
    // owner: the window the messages are shown over. remember: a text that
    // passes the exit check becomes the edit's last accepted text.
    QvEditConstraint(QWidget* owner, bool remember);
    // Releases the records; the edits are not touched.
    ~QvEditConstraint();
    QvEditConstraint(const QvEditConstraint&) = delete;
    QvEditConstraint& operator=(const QvEditConstraint&) = delete;

    // Parses one constraint format and creates the edit's record, or updates
    // the one it has (its saved handlers stay). A bad format raises before
    // the edit is touched.
    void Register(const std::string& format, toolkit::Edit* edit);
    // Several constraints one after another, each starting with "%": the
    // pieces go, in order, to the first, second, ... edit.
    void RegisterAll(const std::string& format, const std::vector<toolkit::Edit*>& edits);
    // Puts the saved change and exit handlers back and drops the record.
    void Unregister(toolkit::Edit* edit);
    // Replaces the window the messages are shown over.
    void SetOwner(QWidget* owner);
    QWidget* Owner() const { return m_owner; }

    bool IsRegistered(const toolkit::Edit* edit) const;

private:
    struct Registration;

    Registration* Find(const void* edit) const;
    // Removes the edit's registration from the list and hands it over.
    std::unique_ptr<Registration> Take(const void* edit);
    void InstallHandlers(toolkit::Edit* edit);
    void EditChanged(toolkit::Edit* edit);
    void EditLeft(toolkit::Edit* edit);
    void EditDestroyed(const void* edit);
    // Where the focus-advance request goes: the owner window, or the edit's
    // own window when there is no owner.
    QWidget* FocusWindow(toolkit::Edit* edit) const;

    QPointer<QWidget> m_owner;
    QvConstraintRecords m_records;
    std::vector<std::unique_ptr<Registration>> m_registrations;
    // The edit whose exit handler is putting its last accepted text back:
    // that text must not move the focus on, even when it has the full length.
    const toolkit::Edit* m_restoring = nullptr;
    // What the installed handlers hold weakly; it goes with the constraint.
    std::shared_ptr<QvEditConstraint*> m_self;
};
