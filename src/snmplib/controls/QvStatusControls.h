#pragma once

#include "snmplib/QvReporting.h"

class QLabel;
class QPlainTextEdit;
class QStatusBar;

// A memo: every log line is added as a new line.
class QvMemoStatus : public QvStatusControl {
public:
    explicit QvMemoStatus(QPlainTextEdit* memo) : m_memo(memo) { }
    void ShowLogLine(const std::string& line) override;

private:
    QPlainTextEdit* m_memo;
};

// A status bar: the log line becomes its simple text.
class QvStatusBarStatus : public QvStatusControl {
public:
    explicit QvStatusBarStatus(QStatusBar* bar) : m_bar(bar) { }
    void ShowLogLine(const std::string& line) override;

private:
    QStatusBar* m_bar;
};

// One panel of a status bar: the log line becomes the panel's text.
class QvStatusPanelStatus : public QvStatusControl {
public:
    explicit QvStatusPanelStatus(QLabel* panel) : m_panel(panel) { }
    void ShowLogLine(const std::string& line) override;

private:
    QLabel* m_panel;
};

// Points the library's message boxes at the toolkit's message service.
void QvUseToolkitMessageBoxes();
