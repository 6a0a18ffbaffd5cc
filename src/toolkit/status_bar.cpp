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
    m_text->setAccessibleName(QStringLiteral("Status"));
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
    m_text->setAccessibleDescription(m_text->text());
}

} // namespace toolkit
