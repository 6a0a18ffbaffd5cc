/*
 * Keeps one process-wide message-box hook in a function-local static. QvSetMessageBoxHook replaces
 * it, and QvShowMessageBox calls it with the application name as caption, falling back to standard
 * error when no hook is set.
 */
#include "snmplib/QvReporting.h"

#include <QCoreApplication>

#include <iostream>

namespace {

QvMessageBoxHook& messageBoxHook()
{
    static QvMessageBoxHook hook;
    return hook;
}

} // namespace

void QvSetMessageBoxHook(QvMessageBoxHook hook)
{
    messageBoxHook() = std::move(hook);
}

void QvShowMessageBox(QWidget* owner, const std::string& text)
{
    if (messageBoxHook())
        messageBoxHook()(owner, text, QvApplicationTitle());
    else
        std::cerr << text << '\n';
}

std::string QvApplicationTitle()
{
    return QCoreApplication::applicationName().toStdString();
}
