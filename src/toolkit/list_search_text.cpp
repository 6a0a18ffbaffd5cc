#include "toolkit/list_search_text.h"

#include "toolkit/list_model.h"
#include "toolkit/shown_text.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr char16_t cellSeparator = u'\0';

// The control characters, which a shown cell never holds.
bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

char16_t folded(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
    // A surrogate half stays as it is; a character folds to one of the
    // same plane.
    if (QChar::isSurrogate(c))
        return c;
    const char32_t fold = QChar::toCaseFolded(static_cast<char32_t>(c));
    return fold <= 0xffff ? static_cast<char16_t>(fold) : c;
}

} // namespace

ListSearchText::ListSearchText(const ListModel* rows)
    : m_rows(rows)
{
}

QString ListSearchText::Folded(QStringView text)
{
    QString fold(text.size(), Qt::Uninitialized);
    std::transform(
        text.begin(), text.end(), fold.begin(), [](QChar c) { return QChar(folded(c.unicode())); });
    return fold;
}

bool ListSearchText::Searchable(QStringView folded)
{
    return !folded.contains(QChar(cellSeparator));
}

QStringView ListSearchText::Row(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return {};
    if (const auto changed = m_changed.find(row); changed != m_changed.end())
        return changed->second;
    while (static_cast<int>(m_starts.size()) <= row + 1)
        append(static_cast<int>(m_starts.size()) - 1);
    return QStringView(m_texts).mid(m_starts[row], m_starts[row + 1] - m_starts[row]);
}

void ListSearchText::RowChanged(int row)
{
    const int buffered = static_cast<int>(m_starts.size()) - 1;
    if (row < 0 || row >= buffered)
        return;
    // The last row is the one a read fills cell by cell: it is taken out of
    // the buffer and put back when next searched.
    if (row == buffered - 1) {
        m_changed.erase(row);
        m_starts.pop_back();
        m_texts.truncate(m_starts.back());
        return;
    }
    m_changed.erase(row);
    const qsizetype end = m_texts.size();
    append(row);
    m_changed[row] = m_texts.mid(end);
    m_texts.truncate(end);
    m_starts.pop_back();
}

void ListSearchText::Clear()
{
    m_texts.clear();
    m_texts.squeeze();
    m_starts.assign(1, 0);
    m_changed.clear();
}

void ListSearchText::append(int row)
{
    const QStringView texts = m_rows->RowTexts(row);
    const std::vector<int>& ends = m_rows->CellEnds(row);
    if (std::none_of(texts.begin(), texts.end(), [](QChar c) { return isControl(c.unicode()); })) {
        // The cells are shown as they are: folded straight from the
        // model's buffer.
        const qsizetype start = m_texts.size();
        m_texts.resize(
            start + texts.size() + std::max<qsizetype>(static_cast<qsizetype>(ends.size()) - 1, 0));
        QChar* out = m_texts.data() + start;
        for (std::size_t cell = 0; cell < ends.size(); ++cell) {
            if (cell > 0)
                *out++ = QChar(cellSeparator);
            for (int at = cell == 0 ? 0 : ends[cell - 1]; at < ends[cell]; ++at)
                *out++ = QChar(folded(texts[at].unicode()));
        }
    } else {
        for (int cell = 0; cell < m_rows->CellCount(row); ++cell) {
            if (cell > 0)
                m_texts.append(QChar(cellSeparator));
            m_texts.append(Folded(shownText(m_rows->Cell(row, cell))));
        }
    }
    m_starts.push_back(m_texts.size());
}

} // namespace toolkit
