#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

class QvSNMPRequest2Controls;
class TCtrlBtnPanel;

namespace toolkit {
class ListView;
class StatusBar;
} // namespace toolkit

// What a table window shows while it reads: the count over "Samples" grows
// with the rows that have arrived, the status line says how many ("Reading:
// 340 rows") and the Stop button stands in the button column. Both texts
// are written on a tick, not once per row; a screen reader hears the
// progress only now and then, and the outcome when the read ends. When no
// read runs the window looks as it does without it.
class TableReadProgress : public QObject {
public:
    // ended runs once every read has ended, after the window has been put
    // back as it is without a read.
    TableReadProgress(TCtrlBtnPanel* buttons, toolkit::StatusBar* status, toolkit::ListView* list,
        const QvSNMPRequest2Controls* controller, std::function<void()> ended);

    bool Running() const { return m_running; }
    // The rows the read under way has brought, when they do not go into the
    // list (a read that updates the rows in place); the count over
    // "Samples" stays the list's.
    void SetRowsRead(std::function<int()> rowsRead) { m_rowsRead = std::move(rowsRead); }
    // A read has begun; the list has just been emptied.
    void Started();
    // A read that updates the rows in place has begun (a round of the
    // automatic refresh): the window stays as it is, with the last outcome
    // in the status line, unless the read lasts a while; then the progress
    // and Stop show as for any read. A short round so neither flickers nor
    // costs the window a new layout.
    void StartedInPlace();
    // The read has ended, its outcome (if it brought one) in the status line.
    // A read that ends without telling is noticed by the tick.
    void Ended();

    // The status line's text while rows is the count so far.
    static std::string ReadingText(int rows);

private:
    // Takes up a read; a quiet one shows nothing until it has lasted a while.
    void begin(bool quiet);
    void tick();
    void showCount();
    void setStopShown(bool shown);

    TCtrlBtnPanel* m_buttons;
    toolkit::StatusBar* m_status;
    toolkit::ListView* m_list;
    const QvSNMPRequest2Controls* m_controller;
    std::function<void()> m_ended;
    std::function<int()> m_rowsRead;
    QTimer m_tick;
    // Since the read began or the progress was last announced.
    QElapsedTimer m_sinceAnnounced;
    // Since the read began, and whether it is still too young to show.
    QElapsedTimer m_sinceStarted;
    bool m_quiet = false;
    bool m_running = false;
    int m_shownRows = -1;
    int m_shownRead = -1;
    // The status line's text before the read, put back if the read ends
    // without an outcome of its own.
    std::string m_textBefore;
    std::string m_progressText;
};
