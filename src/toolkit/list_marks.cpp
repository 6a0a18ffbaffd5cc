#include "toolkit/list_marks.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace toolkit {

namespace {

// A changed cell: amber; a new row: green; a row that is gone or not
// current: its text in grey on a pale grey.
const QColor ChangedBackground(0xff, 0xe0, 0x8a);
const QColor NewBackground(0xcd, 0xf0, 0xc4);
const QColor StaleBackground(0xee, 0xee, 0xee);
const QColor MarkedText(0x00, 0x00, 0x00);
const QColor StaleText(0x6e, 0x6e, 0x6e);

} // namespace

const QString* RowMarks::Before(int cell) const
{
    for (const auto& [changed, before] : ChangedCells)
        if (changed == cell)
            return &before;
    return nullptr;
}

QVariant MarkData(const RowMarks& marks, int cell, int role)
{
    const QString* before = marks.Before(cell);
    const bool stale = marks.Row == RowMark::Gone || marks.Row == RowMark::NotCurrent;
    switch (role) {
    case Qt::BackgroundRole:
        if (stale)
            return QBrush(StaleBackground);
        if (before)
            return QBrush(ChangedBackground);
        if (marks.Row == RowMark::New)
            return QBrush(NewBackground);
        return {};
    case Qt::ForegroundRole:
        if (stale)
            return QBrush(StaleText);
        // A light background keeps dark text also in a dark theme.
        if (before || marks.Row == RowMark::New)
            return QBrush(MarkedText);
        return {};
    case Qt::FontRole:
        if (before && !stale) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::AccessibleDescriptionRole:
        switch (marks.Row) {
        case RowMark::Gone:
            return QStringLiteral("row removed");
        case RowMark::NotCurrent:
            return QStringLiteral("not current");
        case RowMark::New:
            return QStringLiteral("new row");
        case RowMark::None:
            break;
        }
        if (before)
            return QStringLiteral("changed from ") + *before;
        return {};
    default:
        return {};
    }
}

} // namespace toolkit
