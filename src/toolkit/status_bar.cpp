#include "toolkit/status_bar.h"

#include <QLabel>

namespace toolkit {

StatusBar::StatusBar(QWidget* parent, QWidget* owner)
    : QStatusBar(parent)
    , Control(owner ? owner : parent)
    , m_text(new QLabel(this))
{
    // A permanent label, not a status message: menu tips and timeouts never
    // wipe the logged outcome.
    setSizeGripEnabled(false);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The label keeps no name of its own: a screen reader reads its text as
    // its name, and every new text is announced as a change of that name.
    addWidget(m_text, 1);
    setAccessibleName(QStringLiteral("Status"));
}

std::string StatusBar::SimpleText() const
{
    return m_text->text().toStdString();
}

void StatusBar::SetSimpleText(const std::string& text)
{
    m_text->setText(QString::fromStdString(text));
    // The bar is found as "Status" and describes what it says now; setting
    // the description announces the change as well.
    setAccessibleDescription(m_text->text());
}

} // namespace toolkit
