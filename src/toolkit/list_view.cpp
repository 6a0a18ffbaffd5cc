#include "toolkit/list_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>
#include <set>

namespace toolkit {

namespace {

// The first cell of a row remembers how many sub-items the row has, since a
// cell of a later column may exist without being one of them.
constexpr int subItemCountRole = Qt::UserRole + 1;

QString toQt(const std::string& text)
{
    return QString::fromStdString(text);
}

std::set<int> rowsOf(const QItemSelection& selection)
{
    std::set<int> rows;
    for (const QModelIndex& index : selection.indexes())
        rows.insert(index.row());
    return rows;
}

} // namespace

int ListItem::Index() const
{
    return m_cell ? m_cell->row() : -1;
}

std::string ListItem::Caption() const
{
    return m_cell ? m_cell->text().toStdString() : std::string();
}

void ListItem::SetCaption(const std::string& caption)
{
    if (m_cell)
        m_cell->setText(toQt(caption));
}

int ListItem::SubItemCount() const
{
    return m_cell ? m_cell->data(subItemCountRole).toInt() : 0;
}

std::string ListItem::SubItem(int index) const
{
    if (index < 0 || index >= SubItemCount())
        return {};
    const QTableWidgetItem* cell = m_table->item(m_cell->row(), index + 1);
    return cell ? cell->text().toStdString() : std::string();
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
    if (!m_cell)
        return;
    const int count = SubItemCount();
    const int column = count + 1;
    if (column >= m_table->columnCount())
        m_table->setColumnCount(column + 1);
    m_cell->setData(subItemCountRole, count + 1);
    m_table->setItem(m_cell->row(), column, new QTableWidgetItem(toQt(text)));
}

bool ListItem::Selected() const
{
    return m_cell && m_table->selectionModel()->isRowSelected(m_cell->row(), QModelIndex());
}

ListView::ListView(QWidget* parent, QWidget* owner)
    : QTableWidget(parent)
    , Control(owner ? owner : parent)
{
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

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection& selected, const QItemSelection& deselected) {
            selectionChangedRows(selected, deselected);
        });
    connect(this, &QTableWidget::itemChanged, this, [this] { fire(m_onChange, this); });
}

int ListView::AddColumn(const std::string& caption, int width, bool autoSize)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    setHorizontalHeaderItem(column, new QTableWidgetItem(toQt(caption)));
    SetColumnAutoSize(column, autoSize);
    if (!autoSize)
        SetColumnWidth(column, width);
    return column;
}

std::string ListView::ColumnCaption(int column) const
{
    const QTableWidgetItem* header = horizontalHeaderItem(column);
    return header ? header->text().toStdString() : std::string();
}

void ListView::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= columnCount())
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
    if (column < 0 || column >= columnCount())
        return;
    if (static_cast<int>(m_autoSize.size()) < columnCount())
        m_autoSize.resize(columnCount(), false);
    m_autoSize[column] = autoSize;
    horizontalHeader()->setSectionResizeMode(
        column, autoSize ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
}

void ListView::ClearColumns()
{
    setColumnCount(0);
    m_autoSize.clear();
}

ListItem ListView::AddItem(const std::string& caption)
{
    if (columnCount() == 0)
        setColumnCount(1);
    const int row = rowCount();
    insertRow(row);
    auto* cell = new QTableWidgetItem(toQt(caption));
    cell->setData(subItemCountRole, 0);
    setItem(row, 0, cell);
    return ListItem(this, cell);
}

ListItem ListView::Item(int index) const
{
    QTableWidgetItem* cell = index >= 0 && index < rowCount() ? item(index, 0) : nullptr;
    return cell ? ListItem(const_cast<ListView*>(this), cell) : ListItem();
}

void ListView::ClearItems()
{
    setRowCount(0);
}

ListItem ListView::Selected() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? ListItem() : Item(rows.first().row());
}

void ListView::SetSelected(ListItem item)
{
    if (!item) {
        clearSelection();
        return;
    }
    setCurrentCell(item.Index(), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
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
            if (ListItem lost = Item(row))
                fire(m_onSelectItem, this, lost, false);
    }
    for (const int row : newRows)
        if (ListItem gained = Item(row))
            fire(m_onSelectItem, this, gained, true);
    fire(m_onChange, this);
}

bool ListView::viewportEvent(QEvent* event)
{
    const bool handled = QTableWidget::viewportEvent(event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint at = viewport()->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
        fire(m_onMouseMove, this, at.x(), at.y());
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            fire(m_onClick, this);
        break;
    case QEvent::MouseButtonDblClick:
        fire(m_onDblClick, this);
        break;
    default:
        break;
    }
    return handled;
}

} // namespace toolkit
