#include "reader/interrupt_watch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The pipe's writing end, for the handler; -1 while no watch is in place.
volatile std::sig_atomic_t WritingEnd = -1;

extern "C" void WriteSignalNumber(int signalNumber)
{
    const int savedErrno = errno;
    const auto octet = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal that will be read: dropping this
    // one loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(WritingEnd, &octet, 1);
    errno = savedErrno;
}

} // namespace

TInterruptWatch::TInterruptWatch(std::function<void(int signalNumber)> onSignal)
    : m_onSignal(std::move(onSignal))
{
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { TakeSignal(); });
    WritingEnd = m_pipe[1];

    struct sigaction action { };
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the output of a row is never cut.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &m_previousInterrupt);
    ::sigaction(SIGTERM, &action, &m_previousTerminate);
    // A signal that whoever started the program ignores (a job started in
    // the background by a shell without job control) stays ignored.
    if (m_previousInterrupt.sa_handler == SIG_IGN)
        ::sigaction(SIGINT, &m_previousInterrupt, nullptr);
    if (m_previousTerminate.sa_handler == SIG_IGN)
        ::sigaction(SIGTERM, &m_previousTerminate, nullptr);
    m_watching = true;
}

TInterruptWatch::~TInterruptWatch()
{
    RestoreHandlers();
    m_notifier.reset();
    WritingEnd = -1;
    for (int end : m_pipe)
        if (end >= 0)
            ::close(end);
}

void TInterruptWatch::RestoreHandlers()
{
    if (!m_watching)
        return;
    ::sigaction(SIGINT, &m_previousInterrupt, nullptr);
    ::sigaction(SIGTERM, &m_previousTerminate, nullptr);
    m_watching = false;
}

void TInterruptWatch::TakeSignal()
{
    unsigned char octet = 0;
    if (::read(m_pipe[0], &octet, 1) != 1)
        return;
    // One reaction: a later signal finds the handlers of before.
    m_notifier->setEnabled(false);
    RestoreHandlers();
    m_onSignal(octet);
}
