#include "snmplib/controls/QvEditConstraint.h"

#include "snmplib/QvReporting.h"
#include "toolkit/edit.h"
#include "toolkit/focus.h"
#include "toolkit/message_service.h"

#include <algorithm>

// One registered edit with the handlers it had before.
struct QvEditConstraint::Registration {
    QPointer<toolkit::Edit> edit;
    const void* key; // the edit's address, also once the edit is gone
    toolkit::NotifyEvent savedChange;
    toolkit::NotifyEvent savedExit;
    QMetaObject::Connection destroyed;
};

namespace {

// The edit's saved handler as the records run it: it answers whether the
// edit's tag is -1 afterwards, or whether the handler destroyed the edit,
// either way a reason to go no further.
QvConstraintRecords::SavedHandler SavedHandlerFor(toolkit::Edit* edit, toolkit::NotifyEvent handler)
{
    if (!handler)
        return {};
    return [guard = QPointer<toolkit::Edit>(edit), handler = std::move(handler)] {
        handler(guard.data());
        return guard.isNull() || guard->Tag() == -1;
    };
}

} // namespace

QvEditConstraint::QvEditConstraint(QWidget* owner, bool remember)
    : m_owner(owner)
    , m_records(remember)
    , m_self(std::make_shared<QvEditConstraint*>(this))
{
}

QvEditConstraint::~QvEditConstraint()
{
    // The handlers left on the edits see the weak reference expire and do
    // nothing; the edits themselves keep what they have.
    m_self.reset();
    for (const auto& registration : m_registrations)
        QObject::disconnect(registration->destroyed);
}

void QvEditConstraint::Register(const std::string& format, toolkit::Edit* edit)
{
    // A bad format raises here, before the edit is touched.
    const QvConstraintRecord& record = m_records.Register(format, edit);
    edit->SetMaxLength(QvEditMaxLength(record.Rule));
    if (record.Rule.Width)
        edit->SetWidth(*record.Rule.Width);
    if (Find(edit) == nullptr) {
        auto registration = std::make_unique<Registration>();
        registration->edit = edit;
        registration->key = edit;
        registration->savedChange = edit->OnChange();
        registration->savedExit = edit->OnExit();
        // By then the edit is a bare QObject: only its address is used.
        registration->destroyed = QObject::connect(
            edit, &QObject::destroyed, [self = std::weak_ptr(m_self), key = static_cast<const void*>(edit)] {
                if (const auto alive = self.lock())
                    (*alive)->EditDestroyed(key);
            });
        m_registrations.push_back(std::move(registration));
    }
    InstallHandlers(edit);
}

void QvEditConstraint::RegisterAll(const std::string& format, const std::vector<toolkit::Edit*>& edits)
{
    const std::vector<std::string> pieces = QvSplitConstraints(format);
    for (std::size_t i = 0; i < pieces.size() && i < edits.size(); ++i)
        Register(pieces[i], edits[i]);
}

void QvEditConstraint::Unregister(toolkit::Edit* edit)
{
    m_records.Unregister(edit);
    const std::unique_ptr<Registration> registration = Take(edit);
    if (!registration)
        return;
    QObject::disconnect(registration->destroyed);
    if (registration->edit) {
        registration->edit->SetOnChange(registration->savedChange);
        registration->edit->SetOnExit(registration->savedExit);
    }
}

void QvEditConstraint::SetOwner(QWidget* owner)
{
    m_owner = owner;
}

bool QvEditConstraint::IsRegistered(const toolkit::Edit* edit) const
{
    return Find(edit) != nullptr;
}

QvEditConstraint::Registration* QvEditConstraint::Find(const void* edit) const
{
    for (const auto& registration : m_registrations)
        if (registration->key == edit)
            return registration.get();
    return nullptr;
}

std::unique_ptr<QvEditConstraint::Registration> QvEditConstraint::Take(const void* edit)
{
    const auto found = std::find_if(m_registrations.begin(), m_registrations.end(),
        [edit](const auto& registration) { return registration->key == edit; });
    if (found == m_registrations.end())
        return nullptr;
    std::unique_ptr<Registration> registration = std::move(*found);
    m_registrations.erase(found);
    return registration;
}

void QvEditConstraint::InstallHandlers(toolkit::Edit* edit)
{
    const std::weak_ptr<QvEditConstraint*> self = m_self;
    edit->SetOnChange([self, edit](toolkit::Control*) {
        if (const auto alive = self.lock())
            (*alive)->EditChanged(edit);
    });
    edit->SetOnExit([self, edit](toolkit::Control*) {
        if (const auto alive = self.lock())
            (*alive)->EditLeft(edit);
    });
}

void QvEditConstraint::EditChanged(toolkit::Edit* edit)
{
    const Registration* registration = Find(edit);
    if (registration == nullptr)
        return;
    // The saved handler goes over as a copy: it may unregister the edit,
    // which releases the registration, or destroy the edit.
    const QPointer<toolkit::Edit> guard(edit);
    const QvChangeAction action = m_records.Change(
        edit, edit->Text(), edit->SelStart(), SavedHandlerFor(edit, registration->savedChange));
    if (guard.isNull())
        return;
    if (action.SetText) {
        // The new text runs this handler again, which removes the next
        // refused character, if any; every pass makes the text shorter, so
        // the passes end. The caret is ours to place only when no later pass
        // changed the text again.
        edit->SetText(action.Text);
        if (guard.isNull())
            return;
        if (edit->Text() == action.Text)
            edit->SetSelStart(action.Caret);
    }
    if (action.Beep)
        toolkit::CurrentMessageService().Beep();
    if (action.MoveFocus && m_restoring != edit)
        toolkit::PostFocusNext(FocusWindow(edit));
}

void QvEditConstraint::EditLeft(toolkit::Edit* edit)
{
    const Registration* registration = Find(edit);
    // Nothing was typed into a read-only edit: what it shows came from the
    // program, and refusing it would hold the focus in a field that cannot
    // be corrected.
    if (registration == nullptr || edit->ReadOnly())
        return;
    const QPointer<toolkit::Edit> guard(edit);
    const QvExitAction action
        = m_records.Exit(edit, edit->Text(), SavedHandlerFor(edit, registration->savedExit));
    if (action.ShowMessage)
        QvShowMessageBox(m_owner, action.Message);
    if (guard.isNull())
        return;
    if (action.SetText) {
        // The text goes back while the focus is on its way elsewhere (or,
        // after a refusal, about to come back): a full-length text that moved
        // the focus on again would undo either.
        m_restoring = edit;
        edit->SetText(action.Text);
        m_restoring = nullptr;
    }
    if (action.Refocus && !guard.isNull())
        edit->SetFocus();
}

void QvEditConstraint::EditDestroyed(const void* edit)
{
    m_records.Unregister(edit);
    Take(edit);
}

QWidget* QvEditConstraint::FocusWindow(toolkit::Edit* edit) const
{
    return m_owner ? m_owner.data() : edit->window();
}
