#pragma once

// The big-table measures of arx-bench-window: when the first row is
// painted, and, once every row is listed, how long sorting by a column and
// each keystroke of the find field take until the list has painted again.

#include <QElapsedTimer>
#include <QObject>

#include <string>

class QEvent;
class TSNMPListViewPanel;

// Notes the first paint of a list's rows: the first time a list view's
// viewport paints while the list holds at least one row (and, apart, its
// first paint of all). The time is read
// when that paint has ended, on a clock started before the command.
class FirstRowPaint : public QObject {
public:
    // Watches every paint of the application until the first row's.
    explicit FirstRowPaint(const QElapsedTimer& clock);

    bool Seen() const { return m_rows > 0; }
    // The list's first paint of all, with rows or without; -1 before it.
    double FirstPaintSeconds() const { return m_firstPaint; }
    // When the first row was added to the list; -1 before it, or when it
    // came before the list's first paint.
    double FirstRowAddedSeconds() const { return m_firstRowAdded; }
    double Seconds() const { return m_seconds; }
    // The rows the list held at that paint.
    int Rows() const { return m_rows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QElapsedTimer& m_clock;
    double m_seconds = 0.0;
    double m_firstPaint = -1.0;
    double m_firstRowAdded = -1.0;
    int m_rows = 0;
    // The paint being delivered from inside the filter.
    bool m_inside = false;
};

struct BigTableMeasures {
    // Column captions: one whose cells are texts, one whose cells are numbers.
    std::string textColumn;
    std::string numberColumn;
    // Typed one character at a time into the find field.
    std::string findText;
    int runs = 1;
};

// Sorts the listed rows by the text column (ascending) and by the number
// column (descending), then types the find text, each `runs` times, and
// prints what it measured: "sort-text-column INDEX", "sort-text-seconds
// S..." (one a run), "sort-text-changed 0|1" (whether the first rows shown
// left the order they were added in), the same for "sort-number"; then
// "find-through field|filter-text" (typed into the find field, or set as
// the list's filter where the window has no find field), "find-run S..."
// (a line a run, a time a keystroke) and "find-shown N..." (the rows shown
// after each keystroke of the last run). False, with the reason on the
// standard error, when a column is missing or the list is not shown.
bool MeasureBigTable(TSNMPListViewPanel& panel, const BigTableMeasures& measures);
