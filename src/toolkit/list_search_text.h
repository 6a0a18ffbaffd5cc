#pragma once

#include <QString>
#include <QStringView>

#include <unordered_map>
#include <vector>

namespace toolkit {

class ListModel;

// The rows of a list model as a filter searches them: each row's cells as
// shown, case-folded, joined by a character that no shown cell holds, so
// that a match never runs from one cell into the next. The rows share one
// buffer, filled as rows are first searched: a first search of a long list
// costs one pass over its texts.
class ListSearchText {
public:
    explicit ListSearchText(const ListModel* rows);

    // Folds a text as the rows are folded, one code unit for one.
    static QString Folded(QStringView text);
    // Whether a folded text could be found at all: one that holds the
    // character joining the cells is in no row.
    static bool Searchable(QStringView folded);

    QStringView Row(int row);
    // A cell of the row changed.
    void RowChanged(int row);
    void Clear();

private:
    void append(int row);

    const ListModel* m_rows;
    QString m_texts;
    // Where each row of the buffer starts, and where the last one ends.
    std::vector<qsizetype> m_starts { 0 };
    // Rows whose cells changed after they went into the buffer.
    std::unordered_map<int, QString> m_changed;
};

} // namespace toolkit
