#include "panels/table_find_bar.h"

#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/static_text.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QTimer>

namespace {

constexpr int FieldWidth = 180;
constexpr int Spacing = 6;
// How long the count waits for further rows before it is said again.
constexpr int CountDelayMs = 45;

} // namespace

TableFindBar::TableFindBar(QWidget* parent, toolkit::ListView* list)
    : toolkit::Panel(parent)
    , m_list(list)
{
    SetBevelOuter(toolkit::Bevel::None);
    SetName("FindBar");
    m_caption = new toolkit::Label(this);
    m_caption->SetCaption("&Find:");
    m_caption->setContentsMargins(Spacing, 0, Spacing, 0);
    m_caption->SetWidth(m_caption->sizeHint().width());
    m_caption->SetAlign(toolkit::Alignment::Left);

    m_field = new toolkit::Edit(this);
    m_field->SetWidth(FieldWidth);
    m_field->SetAlign(toolkit::Alignment::Left);
    m_caption->SetFocusControl(m_field);
    m_field->SetAccessibleName("Find");
    m_field->SetOnChange([this](toolkit::Control*) {
        m_list->SetFilterText(m_field->Text());
        UpdateCount();
    });
    m_field->installEventFilter(this);

    m_count = new toolkit::StaticText(this);
    m_count->setContentsMargins(Spacing, 0, Spacing, 0);
    m_count->SetAlign(toolkit::Alignment::Client);

    SetHeight(m_field->sizeHint().height() + Spacing);
    SetVisible(false);

    m_countTimer = new QTimer(this);
    m_countTimer->setSingleShot(true);
    m_countTimer->setInterval(CountDelayMs);
    connect(m_countTimer, &QTimer::timeout, this, [this] { UpdateCount(); });
    QAbstractItemModel* rows = m_list->model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, [this] { countSoon(); });
    connect(rows, &QAbstractItemModel::rowsRemoved, this, [this] { countSoon(); });
    connect(rows, &QAbstractItemModel::modelReset, this, [this] { countSoon(); });
    connect(rows, &QAbstractItemModel::layoutChanged, this, [this] { countSoon(); });
    m_list->installEventFilter(this);
}

void TableFindBar::Open()
{
    SetVisible(true);
    UpdateCount();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void TableFindBar::Close()
{
    m_field->SetText("");
    SetVisible(false);
    m_list->setFocus(Qt::OtherFocusReason);
}

void TableFindBar::UpdateCount()
{
    if (!IsOpen())
        return;
    const std::string text
        = std::to_string(m_list->ShownCount()) + " of " + std::to_string(m_list->ItemCount()) + " rows shown";
    if (m_count->Caption() != text)
        m_count->SetCaption(text);
}

void TableFindBar::countSoon()
{
    if (IsOpen() && !m_countTimer->isActive())
        m_countTimer->start();
}

std::string TableFindBar::CountText() const
{
    return m_count->Caption();
}

bool TableFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_field || watched == m_list) && event->type() == QEvent::KeyPress && IsOpen()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            Close();
            return true;
        }
    }
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Down from the field goes to the rows that are left.
        if (key->key() == Qt::Key_Down) {
            m_list->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return toolkit::Panel::eventFilter(watched, event);
}
