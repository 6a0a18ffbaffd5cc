// Provisional: the records and saved handlers; the change and exit handlers are not installed yet.
#include "snmplib/controls/QvEditConstraint.h"

#include "toolkit/edit.h"

#include <algorithm>

// One registered edit with the handlers it had before.
struct QvEditConstraint::Registration {
    toolkit::Edit* edit;
    toolkit::NotifyEvent savedChange;
    toolkit::NotifyEvent savedExit;
};

QvEditConstraint::QvEditConstraint(QWidget* owner, bool remember)
    : m_owner(owner)
    , m_records(remember)
{
}

QvEditConstraint::~QvEditConstraint() = default;

void QvEditConstraint::Register(const std::string& format, toolkit::Edit* edit)
{
    const QvConstraintRecord& record = m_records.Register(format, edit);
    edit->SetMaxLength(QvEditMaxLength(record.Rule));
    if (IsRegistered(edit))
        return;
    m_registrations.push_back(std::make_unique<Registration>(Registration { edit, edit->OnChange(), edit->OnExit() }));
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
    const auto found = std::find_if(m_registrations.begin(), m_registrations.end(),
                                    [edit](const auto& registration) { return registration->edit == edit; });
    if (found == m_registrations.end())
        return;
    edit->SetOnChange((*found)->savedChange);
    edit->SetOnExit((*found)->savedExit);
    m_registrations.erase(found);
}

void QvEditConstraint::SetOwner(QWidget* owner)
{
    m_owner = owner;
}

bool QvEditConstraint::IsRegistered(const toolkit::Edit* edit) const
{
    return std::any_of(m_registrations.begin(), m_registrations.end(),
                       [edit](const auto& registration) { return registration->edit == edit; });
}
