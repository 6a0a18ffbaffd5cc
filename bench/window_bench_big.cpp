#include "window_bench_big.h"

#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "toolkit/list_view.h"

#if __has_include("panels/table_find_bar.h")
#include "panels/table_find_bar.h"
#include "toolkit/edit.h"
#define ARX_BENCH_FIND_BAR 1
#endif

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <vector>

namespace {

double SecondsOf(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// How long the change takes until the list has laid out and painted its
// rows once: what the change posted (layouts, queued model signals) runs,
// then the rows are painted.
double SecondsToPaint(toolkit::ListView& view, const std::function<void()>& change)
{
    QElapsedTimer clock;
    clock.start();
    change();
    for (int i = 0; i < 2; ++i)
        QApplication::processEvents();
    view.viewport()->repaint();
    return SecondsOf(clock);
}

int ColumnOf(const toolkit::ListView& view, const std::string& caption)
{
    for (int column = 0; column < view.ColumnCount(); ++column)
        if (view.ColumnCaption(column) == caption)
            return column;
    return -1;
}

// Whether the first rows shown are other than the first rows added: tells
// a sort that took effect from one that left the order alone.
bool OrderChanged(const toolkit::ListView& view)
{
    const int checked = std::min(view.ShownCount(), 100);
    for (int position = 0; position < checked; ++position)
        if (view.ShownItem(position).Index() != position)
            return true;
    return false;
}

void PrintSeconds(const char* name, const std::vector<double>& seconds)
{
    std::printf("%s", name);
    for (double s : seconds)
        std::printf(" %.6f", s);
    std::printf("\n");
}

// Times sorting by the column, `runs` times; the other sort comes between
// two runs, so that every run starts from another order.
struct SortRun {
    const char* name;
    std::string caption;
    int column;
    bool descending;
    std::vector<double> seconds;
    bool changed = false;
};

// Typing into the find field, or, where the window has none, setting the
// list's filter to the growing text.
class FindTyping {
public:
    explicit FindTyping(TSNMPListViewPanel& panel)
        : m_view(*panel.ListViewPanel->View)
    {
#ifdef ARX_BENCH_FIND_BAR
        m_bar = panel.FindBar;
        if (m_bar)
            m_bar->Open();
#endif
    }

    const char* Through() const
    {
        return m_bar ? "field" : "filter-text";
    }

    void Type(const std::string& text, std::size_t length)
    {
#ifdef ARX_BENCH_FIND_BAR
        if (m_bar) {
            const QChar character = QChar::fromLatin1(text[length - 1]);
            const int key = character.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(m_bar->Field(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(m_bar->Field(), &release);
            return;
        }
#endif
        m_view.SetFilterText(text.substr(0, length));
    }

    void Clear()
    {
#ifdef ARX_BENCH_FIND_BAR
        if (m_bar) {
            m_bar->Field()->SetText("");
            return;
        }
#endif
        m_view.SetFilterText("");
    }

private:
    toolkit::ListView& m_view;
#ifdef ARX_BENCH_FIND_BAR
    TableFindBar* m_bar = nullptr;
#else
    void* m_bar = nullptr;
#endif
};

} // namespace

FirstRowPaint::FirstRowPaint(const QElapsedTimer& clock)
    : m_clock(clock)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstRowPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || m_inside || Seen() || !watched->isWidgetType())
        return false;
    auto* view = dynamic_cast<toolkit::ListView*>(watched->parent());
    if (!view || view->viewport() != watched)
        return false;
    if (m_firstPaint < 0) {
        m_firstPaint = SecondsOf(m_clock);
        // Rows that came before this paint came at a time not seen.
        if (view->ItemCount() == 0)
            connect(view->model(), &QAbstractItemModel::rowsInserted, this, [this] {
                if (m_firstRowAdded < 0)
                    m_firstRowAdded = SecondsOf(m_clock);
            });
    }
    if (view->ItemCount() == 0)
        return false;
    // The paint is delivered from here, so that the time is read once the
    // rows are painted; the filter then ends the outer delivery.
    m_inside = true;
    QCoreApplication::sendEvent(watched, event);
    m_inside = false;
    m_seconds = SecondsOf(m_clock);
    m_rows = view->ItemCount();
    QCoreApplication::instance()->removeEventFilter(this);
    return true;
}

bool MeasureBigTable(TSNMPListViewPanel& panel, const BigTableMeasures& measures)
{
    toolkit::ListView& view = *panel.ListViewPanel->View;
    if (!view.isVisible()) {
        std::cerr << "arx-bench-window: the list is not shown\n";
        return false;
    }
    SortRun sorts[] = {
        { "sort-text", measures.textColumn, ColumnOf(view, measures.textColumn), false, {} },
        { "sort-number", measures.numberColumn, ColumnOf(view, measures.numberColumn), true, {} },
    };
    for (const SortRun& sort : sorts)
        if (sort.column < 0) {
            std::cerr << "arx-bench-window: the list has no column \"" << sort.caption << "\"\n";
            return false;
        }
    for (int run = 0; run < measures.runs; ++run)
        for (SortRun& sort : sorts) {
            sort.seconds.push_back(SecondsToPaint(view, [&] { view.SortBy(sort.column, sort.descending); }));
            sort.changed = OrderChanged(view);
        }
    for (const SortRun& sort : sorts) {
        std::printf("%s-column %d\n", sort.name, sort.column);
        PrintSeconds((std::string(sort.name) + "-seconds").c_str(), sort.seconds);
        std::printf("%s-changed %d\n", sort.name, sort.changed ? 1 : 0);
    }

    // Found in the last order sorted, as a person finds after sorting.
    FindTyping typing(panel);
    std::printf("find-through %s\n", typing.Through());
    std::vector<int> shown;
    for (int run = 0; run < measures.runs; ++run) {
        std::vector<double> keystrokes;
        shown.clear();
        for (std::size_t length = 1; length <= measures.findText.size(); ++length) {
            keystrokes.push_back(SecondsToPaint(view, [&] { typing.Type(measures.findText, length); }));
            shown.push_back(view.ShownCount());
        }
        PrintSeconds("find-run", keystrokes);
        SecondsToPaint(view, [&] { typing.Clear(); });
    }
    std::printf("find-shown");
    for (int count : shown)
        std::printf(" %d", count);
    std::printf("\n");
    std::fflush(stdout);
    return true;
}
