#include "toolkit/align.h"

#include "toolkit/control.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

constexpr const char* alignerName = "toolkit-child-aligner";

// Watches a parent for the events after which its aligned children move.
class ChildAligner : public QObject {
public:
    explicit ChildAligner(QWidget* parent)
        : QObject(parent)
    {
        setObjectName(QString::fromLatin1(alignerName));
        parent->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            AlignChildren(static_cast<QWidget*>(watched));
        return false;
    }
};

// The part of the parent not yet taken by an aligned control. Right and
// bottom are exclusive, so a width is right - left.
struct Area {
    int left;
    int top;
    int right;
    int bottom;

    int width() const { return std::max(0, right - left); }
    int height() const { return std::max(0, bottom - top); }
};

void place(Control& control, Area& area)
{
    QWidget* w = control.Widget();
    switch (control.Align()) {
    case Alignment::Top:
        w->setGeometry(area.left, area.top, area.width(), w->height());
        area.top += w->height();
        break;
    case Alignment::Bottom:
        w->setGeometry(area.left, area.bottom - w->height(), area.width(), w->height());
        area.bottom -= w->height();
        break;
    case Alignment::Left:
        w->setGeometry(area.left, area.top, w->width(), area.height());
        area.left += w->width();
        break;
    case Alignment::Right:
        w->setGeometry(area.right - w->width(), area.top, w->width(), area.height());
        area.right -= w->width();
        break;
    case Alignment::Client:
        w->setGeometry(area.left, area.top, area.width(), area.height());
        break;
    case Alignment::None:
        break;
    }
}

} // namespace

void AlignChildren(QWidget* parent)
{
    std::vector<Control*> aligned;
    for (QObject* child : parent->children()) {
        auto* control = dynamic_cast<Control*>(child);
        if (control && control->Align() != Alignment::None && !control->Widget()->isHidden()
            && !control->Widget()->isWindow())
            aligned.push_back(control);
    }
    std::stable_sort(aligned.begin(), aligned.end(),
        [](const Control* a, const Control* b) { return a->CreationOrder() < b->CreationOrder(); });

    const QRect contents = parent->contentsRect();
    Area area { contents.left(), contents.top(), contents.left() + contents.width(),
        contents.top() + contents.height() };
    for (const Alignment edge :
        { Alignment::Top, Alignment::Bottom, Alignment::Left, Alignment::Right, Alignment::Client }) {
        for (Control* control : aligned)
            if (control->Align() == edge)
                place(*control, area);
    }
}

void AlignChildrenOnResize(QWidget* parent)
{
    if (!parent->findChild<QObject*>(QString::fromLatin1(alignerName), Qt::FindDirectChildrenOnly))
        new ChildAligner(parent);
}

} // namespace toolkit
