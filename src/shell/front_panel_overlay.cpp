#include "shell/front_panel_overlay.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>

namespace {

// The display's glass and writing, as the picture draws them.
const QColor DisplayGlass(0x8f, 0xc4, 0xe8);
const QColor DisplayWriting(0x16, 0x3a, 0x55);

} // namespace

QRect FrontPanelBayRect(int bay)
{
    return QRect(22, 102 + (bay - 1) * 27, 193, 24);
}

QColor BayLightColour(BayLook look)
{
    switch (look) {
    case BayLook::Normal:
        return QColor(0x39, 0xe6, 0x50);
    case BayLook::Other:
        return QColor(0xff, 0xb5, 0x33);
    case BayLook::Failure:
        return QColor(0xff, 0x2d, 0x2d);
    case BayLook::Unknown:
        return QColor(0x9a, 0xa0, 0xa6);
    case BayLook::Empty:
        break;
    }
    return QColor(0x2a, 0x2e, 0x32);
}

TDiskBayButton::TDiskBayButton(int bay, QWidget* parent)
    : QAbstractButton(parent)
    , m_bay(bay)
{
    setObjectName(QString("DiskBay%1").arg(bay));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setGeometry(FrontPanelBayRect(bay));
    ShowReading(DiskReading {});
}

void TDiskBayButton::ShowReading(const DiskReading& reading)
{
    m_look = LookOfBay(reading, m_bay);
    // A screen reader hears each change once: a read that finds the disk as
    // it was announces nothing.
    const QString name = QString::fromStdString(BayAccessibleName(reading, m_bay));
    if (name != accessibleName()) {
        setText(name);
        setAccessibleName(name);
    }
    const QString tip = QString::fromStdString(BayToolTip(reading, m_bay));
    if (tip != accessibleDescription()) {
        setToolTip(tip);
        setAccessibleDescription(tip);
    }
    update();
}

void TDiskBayButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = BayLightColour(m_look);
    if (m_look == BayLook::Empty) {
        // No disk: the tray's grille is dark and the latch unlit.
        painter.fillRect(QRect(30, 5, 116, 14), QColor(0x15, 0x18, 0x1b));
    } else {
        // The tray's edge takes the state's colour too, so that a glance
        // at the whole front finds the disk in trouble.
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 2, 2);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(BayLightRect, 2, 2);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void TDiskBayButton::keyPressEvent(QKeyEvent* event)
{
    // Space is the button's own; Enter opens the disk's row too.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

TPanelDisplay::TPanelDisplay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("PanelDisplay");
    setGeometry(FrontPanelDisplayRect);
    SetLines(DisplayFirstLine, "----");
}

void TPanelDisplay::SetLines(const std::string& first, const std::string& second)
{
    m_first = QString::fromStdString(first);
    m_second = QString::fromStdString(second);
    const QString name = "Display: " + m_first + ", " + m_second;
    if (name != accessibleName())
        setAccessibleName(name);
    update();
}

void TPanelDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DisplayGlass);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(DisplayWriting);
    const QFontMetrics metrics(font);
    const int width = rect().width() - 8;
    painter.drawText(4, 14, metrics.elidedText(m_first, Qt::ElideRight, width));
    painter.drawText(4, 30, metrics.elidedText(m_second, Qt::ElideRight, width));
}

TFrontPanelOverlay::TFrontPanelOverlay(QWidget* picture)
    : QWidget(picture)
{
    setObjectName("FrontPanelOverlay");
    // Only the bays take input; the rest of the picture stays as inert as
    // it was (the overlay passes what reaches it on, unused).
    setGeometry(0, 0, 236, 381);
    m_display = new TPanelDisplay(this);
    for (int bay = 1; bay <= FrontPanelBayCount; ++bay) {
        auto* button = new TDiskBayButton(bay, this);
        connect(button, &QAbstractButton::clicked, this, [this, bay] {
            if (OnBayActivated)
                OnBayActivated(bay);
        });
        m_bays.push_back(button);
    }
}

void TFrontPanelOverlay::ShowReading(const DiskReading& reading)
{
    for (TDiskBayButton* bay : m_bays)
        bay->ShowReading(reading);
    m_display->SetLines(DisplayFirstLine, DisplaySecondLine(reading));
}
