#include "snmplib/controls/QvStatusControls.h"

#include "toolkit/message_service.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>

void QvMemoStatus::ShowLogLine(const std::string& line)
{
    m_memo->appendPlainText(QString::fromStdString(line));
}

void QvStatusBarStatus::ShowLogLine(const std::string& line)
{
    m_bar->showMessage(QString::fromStdString(line));
}

void QvStatusPanelStatus::ShowLogLine(const std::string& line)
{
    m_panel->setText(QString::fromStdString(line));
}

void QvUseToolkitMessageBoxes()
{
    QvSetMessageBoxHook([](QWidget* owner, const std::string& text, const std::string& caption) {
        toolkit::ShowMessage(text, caption, toolkit::MessageKind::Plain, toolkit::MessageButtons::Ok, owner);
    });
}
