#include "toolkit/list_view.h"

#include "toolkit/list_sort_filter.h"
#include "toolkit/repaint_throttle.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>

#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <chrono>
#include <set>
#include <utility>

namespace toolkit {

namespace {

// While rows stream in, the list paints at most this often: fast enough to
// look live, seldom enough that painting does not slow the reading down.
constexpr std::chrono::milliseconds streamingRepaintInterval { 45 };

QString toQt(const std::string& text)
{
    return QString::fromStdString(text);
}

std::set<int> rowsOf(const QItemSelection& selection)
{
    std::set<int> rows;
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.insert(row);
    return rows;
}

} // namespace

ListModel* ListItem::model() const
{
    return m_list ? m_list->m_model : nullptr;
}

int ListItem::Index() const
{
    return m_list ? model()->RowOf(m_row) : -1;
}

std::string ListItem::Caption() const
{
    return model() ? model()->Cell(Index(), 0).toStdString() : std::string();
}

void ListItem::SetCaption(const std::string& caption)
{
    const int row = Index();
    if (row < 0)
        return;
    model()->SetCell(row, 0, toQt(caption));
    m_list->contentsChanged();
}

int ListItem::SubItemCount() const
{
    return model() ? std::max(model()->CellCount(Index()) - 1, 0) : 0;
}

std::string ListItem::SubItem(int index) const
{
    if (index < 0 || index >= SubItemCount())
        return {};
    return model()->Cell(Index(), index + 1).toStdString();
}

std::vector<std::string> ListItem::SubItems() const
{
    std::vector<std::string> texts;
    for (int i = 0; i < SubItemCount(); ++i)
        texts.push_back(SubItem(i));
    return texts;
}

void ListItem::AddSubItem(const std::string& text)
{
    const int row = Index();
    if (row < 0)
        return;
    model()->AppendCell(row, toQt(text));
    m_list->contentsChanged();
}

void ListItem::SetSubItem(int index, const std::string& text)
{
    if (index < 0 || index >= SubItemCount())
        return;
    model()->SetCell(Index(), index + 1, toQt(text));
    m_list->contentsChanged();
}

RowMark ListItem::Mark() const
{
    return model() ? model()->MarkOf(Index()) : RowMark::None;
}

void ListItem::SetMark(RowMark mark)
{
    if (model())
        model()->SetMark(Index(), mark);
}

void ListItem::MarkChanged(int cell, const std::string& before)
{
    if (model())
        model()->MarkChanged(Index(), cell, toQt(before));
}

bool ListItem::Changed(int cell) const
{
    return model() && model()->ChangedFrom(Index(), cell) != nullptr;
}

bool ListItem::Selected() const
{
    const int position = m_list ? m_list->m_rows->PositionOf(Index()) : -1;
    return position >= 0 && m_list->selectionModel()->isRowSelected(position, QModelIndex());
}

ListView::ListView(QWidget* parent, QWidget* owner)
    : QTableView(parent)
    , Control(owner ? owner : parent)
    , m_model(new ListModel(this))
    , m_rows(new ListSortFilter(m_model, this))
    , m_repaints(new RepaintThrottle(this, streamingRepaintInterval, [this] { releaseGeometries(); }))
{
    setModel(m_rows);
    verticalHeader()->hide();
    // Rows of a report list are one line of text high.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setShowGrid(false);
    // Tab leaves the list; the arrow keys move inside it.
    setTabKeyNavigation(false);
    viewport()->setMouseTracking(true);
    SetReadOnly(false);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { headerClicked(column); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection& selected, const QItemSelection& deselected) {
            selectionChangedRows(selected, deselected);
        });
    // Every change of a text is a change of the list, whoever made it: the
    // program or the user editing a cell in place. The model tells of one
    // cell at a time.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& changed) {
        fitAutoSizedColumn(changed.row(), changed.column());
        Fire(m_onChange, this);
    });
}

int ListView::AddColumn(const std::string& caption, int width, bool autoSize)
{
    const int column = ColumnCount();
    m_model->AppendColumn(toQt(caption));
    SetColumnAutoSize(column, autoSize);
    if (!autoSize)
        SetColumnWidth(column, width);
    return column;
}

std::string ListView::ColumnCaption(int column) const
{
    return m_model->ColumnCaption(column).toStdString();
}

void ListView::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= ColumnCount())
        return;
    applyColumnWidth(column, width);
}

void ListView::applyColumnWidth(int column, int width)
{
    switch (width) {
    case FitToHeader:
        setColumnWidth(
            column, std::max(horizontalHeader()->sectionSizeHint(column), sizeHintForColumn(column)));
        break;
    case FitToContents:
        setColumnWidth(column, std::max(sizeHintForColumn(column), 0));
        break;
    default:
        setColumnWidth(column, std::max(width, 0));
        break;
    }
}

bool ListView::ColumnAutoSize(int column) const
{
    return column >= 0 && column < static_cast<int>(m_autoSize.size()) && m_autoSize[column];
}

void ListView::SetColumnAutoSize(int column, bool autoSize)
{
    if (column < 0 || column >= ColumnCount())
        return;
    if (static_cast<int>(m_autoSize.size()) < ColumnCount())
        m_autoSize.resize(ColumnCount(), false);
    m_autoSize[column] = autoSize;
    // The header's own fitting to contents would measure the whole column
    // for every row added; the list grows the column itself, cell by cell.
    if (autoSize)
        applyColumnWidth(column, FitToHeader);
}

void ListView::ClearColumns()
{
    m_model->ClearColumns();
    m_autoSize.clear();
    SortBy(-1);
}

int ListView::cellWidthHint(int row, int column) const
{
    const QModelIndex index = m_model->index(row, column);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The grid line takes a pixel of the cell, as it does where the view
    // measures a whole column.
    return itemDelegateForIndex(index)->sizeHint(option, index).width() + (showGrid() ? 1 : 0);
}

void ListView::fitAutoSizedColumn(int row, int column)
{
    if (!ColumnAutoSize(column))
        return;
    const int width = cellWidthHint(row, column);
    if (width > columnWidth(column))
        setColumnWidth(column, width);
}

void ListView::contentsChanged()
{
    m_repaints->Changed();
}

ListItem ListView::AddItem(const std::string& caption)
{
    const ListModel::RowId id = m_model->AppendRow(toQt(caption));
    const int row = m_model->RowOf(id);
    fitAutoSizedColumn(row, 0);
    // The first row of an empty list is shown as soon as its answer has
    // been taken in, however recently the empty list was painted.
    if (row == 0)
        m_repaints->ChangedUrgently();
    else
        contentsChanged();
    Fire(m_onChange, this);
    return ListItem(this, id);
}

ListItem ListView::InsertItem(int index, const std::string& caption)
{
    if (index < 0 || index >= ItemCount())
        return AddItem(caption);
    const ListModel::RowId id = m_model->InsertRow(index, toQt(caption));
    fitAutoSizedColumn(index, 0);
    contentsChanged();
    Fire(m_onChange, this);
    return ListItem(this, id);
}

void ListView::RemoveItem(ListItem item)
{
    const int row = item.m_list == this ? item.Index() : -1;
    if (row < 0)
        return;
    // A removed row hands its selection to no other row: an action on the
    // selection must never reach a row the user did not choose.
    const int position = m_rows->PositionOf(row);
    if (position >= 0 && (item.Selected() || currentIndex().row() == position)) {
        SetSelected({});
        selectionModel()->clearCurrentIndex();
    }
    m_model->RemoveRow(row);
    contentsChanged();
    Fire(m_onChange, this);
}

void ListView::ClearMarks()
{
    m_model->ClearMarks();
}

ListItem ListView::Item(int index) const
{
    if (index < 0 || index >= ItemCount())
        return {};
    return ListItem(const_cast<ListView*>(this), m_model->IdOf(index));
}

void ListView::ClearItems()
{
    m_model->ClearRows();
    // Automatically sized columns start again from their headers.
    for (int column = 0; column < ColumnCount(); ++column)
        if (ColumnAutoSize(column))
            applyColumnWidth(column, FitToHeader);
    contentsChanged();
}

ListItem ListView::Selected() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? ListItem() : itemShownAt(rows.first().row());
}

ListItem ListView::ItemAt(int x, int y) const
{
    // Rows are laid out in the viewport, below the header and inside the frame.
    const QPoint inViewport = viewport()->mapFrom(this, QPoint(x, y));
    if (!viewport()->rect().contains(inViewport))
        return {};
    const QModelIndex at = indexAt(inViewport);
    return at.isValid() ? itemShownAt(at.row()) : ListItem();
}

ListItem ListView::itemShownAt(int position) const
{
    return Item(m_rows->RowAt(position));
}

void ListView::SetSelected(ListItem item)
{
    // A row the filter hides cannot be selected.
    const int position = item ? m_rows->PositionOf(item.Index()) : -1;
    if (position < 0) {
        clearSelection();
        return;
    }
    const QModelIndex shown = m_rows->index(position, 0);
    selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(shown, EnsureVisible);
}

void ListView::SetSortable(bool sortable)
{
    m_sortable = sortable;
    if (sortable)
        horizontalHeader()->setSectionsClickable(true);
    showSortIndicator();
}

void ListView::SortBy(int column, bool descending)
{
    column = column >= 0 && column < ColumnCount() ? column : -1;
    descending = column >= 0 && descending;
    if (column == m_sortColumn && descending == m_sortDescending) {
        showSortIndicator();
        return;
    }
    m_sortColumn = column;
    m_sortDescending = descending;
    m_rows->Sort(column, descending);
    showSortIndicator();
    scrollToSelected();
    Fire(m_onSortChange, this);
}

void ListView::headerClicked(int column)
{
    if (!m_sortable) {
        // The header may have turned its indicator on its own.
        showSortIndicator();
        return;
    }
    if (column != m_sortColumn)
        SortBy(column, false);
    else if (!m_sortDescending)
        SortBy(column, true);
    else
        SortBy(-1);
}

void ListView::showSortIndicator()
{
    QHeaderView* header = horizontalHeader();
    header->setSortIndicatorShown(m_sortable || m_sortColumn >= 0);
    // Column -1 shows no indicator.
    header->setSortIndicator(m_sortColumn, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListView::scrollToSelected()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        scrollTo(selected.first(), EnsureVisible);
}

void ListView::SetFilterText(const std::string& text)
{
    if (text == m_filterText)
        return;
    m_filterText = text;
    // The selected row is told that it lost the selection before the
    // filter hides it.
    const QString filter = toQt(text);
    if (const ListItem selected = Selected(); selected && !m_rows->Matches(selected.Index(), filter))
        clearSelection();
    m_rows->SetFilter(filter);
    scrollToSelected();
}

int ListView::ShownCount() const
{
    return m_rows->rowCount();
}

ListItem ListView::ShownItem(int position) const
{
    return itemShownAt(position);
}

std::vector<int> ListView::ColumnOrder() const
{
    std::vector<int> order;
    for (int visual = 0; visual < ColumnCount(); ++visual)
        order.push_back(horizontalHeader()->logicalIndex(visual));
    return order;
}

void ListView::SetColumnOrder(const std::vector<int>& order)
{
    // Only a whole order of the columns there are is taken.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < static_cast<int>(sorted.size()); ++i)
        if (sorted[i] != i)
            return;
    if (static_cast<int>(order.size()) != ColumnCount())
        return;
    QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < static_cast<int>(order.size()); ++visual)
        header->moveSection(header->visualIndex(order[visual]), visual);
}

void ListView::SetColumnsMovable(bool movable)
{
    horizontalHeader()->setSectionsMovable(movable);
}

void ListView::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_model->SetEditable(!readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

void ListView::SetRowSelect(bool rowSelect)
{
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void ListView::SetHideSelection(bool hide)
{
    m_hideSelection = hide;
    QPalette colours = palette();
    const QPalette::ColorGroup shown = hide ? QPalette::Inactive : QPalette::Active;
    const QPalette standard = style()->standardPalette();
    for (const QPalette::ColorRole role : { QPalette::Highlight, QPalette::HighlightedText })
        colours.setColor(QPalette::Inactive, role, standard.color(shown, role));
    setPalette(colours);
}

void ListView::selectionChangedRows(const QItemSelection& selected, const QItemSelection& deselected)
{
    // The item that lost the selection is told first, as the list reports it.
    const std::set<int> newRows = rowsOf(selected);
    for (const int row : rowsOf(deselected)) {
        if (newRows.count(row) == 0 && !selectionModel()->isRowSelected(row, QModelIndex()))
            if (ListItem lost = itemShownAt(row))
                Fire(m_onSelectItem, this, lost, false);
    }
    for (const int row : newRows)
        if (ListItem gained = itemShownAt(row))
            Fire(m_onSelectItem, this, gained, true);
    Fire(m_onChange, this);
}

void ListView::updateGeometries()
{
    // Laying out the header and the scroll bars for every row added costs
    // about as much as painting the rows; while the paints are held, so is
    // the layout, and it is done once when they are let through.
    if (m_repaints->Holding()) {
        m_geometriesPending = true;
        return;
    }
    QTableView::updateGeometries();
}

void ListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Scrolling to a row needs the scroll bars' range to hold every row.
    releaseGeometries();
    QTableView::scrollTo(index, hint);
}

void ListView::releaseGeometries()
{
    if (!std::exchange(m_geometriesPending, false))
        return;
    QTableView::updateGeometries();
}

bool ListView::viewportEvent(QEvent* event)
{
    const bool handled = QTableView::viewportEvent(event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint at = viewport()->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
        Fire(m_onMouseMove, this, at.x(), at.y());
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Fire(m_onClick, this);
        break;
    case QEvent::MouseButtonDblClick:
        Fire(m_onDblClick, this);
        break;
    default:
        break;
    }
    return handled;
}

} // namespace toolkit
