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
    // After a passing text the label is named by the text last announced;
    // dropping that name makes the new text its name, announced once.
    if (!m_text->accessibleName().isEmpty())
        m_text->setAccessibleName(QString());
    // The bar is found as "Status" and describes what it says now; setting
    // the description announces the change as well.
    setAccessibleDescription(m_text->text());
}

void StatusBar::ShowPassingText(const std::string& text)
{
    // A label without a name of its own announces every new text as a new
    // name; named by the text it showed last, it shows the new one quietly.
    // An empty text names nothing, so a blank stands for it.
    if (m_text->accessibleName().isEmpty())
        m_text->setAccessibleName(m_text->text().isEmpty() ? QStringLiteral(" ") : m_text->text());
    m_text->setText(QString::fromStdString(text));
}

} // namespace toolkit
