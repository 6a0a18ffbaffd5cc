#include "dialogs/About.h"

#include "toolkit/bit_btn.h"
#include "toolkit/label.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

TAboutForm* AboutForm = nullptr;

TAboutForm::TAboutForm(QWidget* owner)
    : toolkit::Form(owner)
{
    SetBorderStyle(toolkit::FormBorder::Dialog);
    // The system menu only: no help or minimise buttons.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetPosition(toolkit::FormPosition::MainFormCenter);
    SetClientWidth(323);
    SetClientHeight(105);

    BT_Ok = new toolkit::BitBtn(this, this);
    BT_Ok->SetCaption("OK");
    BT_Ok->SetBounds(136, 81, 51, 20);
    BT_Ok->SetDefault(true);
    BT_Ok->SetOnClick([this](toolkit::Control* sender) { BT_OkClick(sender); });
    BT_Ok->installEventFilter(this);

    AboutLabel = new toolkit::Label(this, this);
    AboutLabel->move(65, 16);
    QFont bold = AboutLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 12.0 / 11.0);
    AboutLabel->setFont(bold);

    VersionLabel = new toolkit::Label(this, this);
    VersionLabel->move(65, 39);
    VersionLabel->SetCaption("Release Version 1.02");

    NoticeLabel = new toolkit::Label(this, this);
    NoticeLabel->move(65, 61);
    NoticeLabel->SetCaption("Shows and reads the appliance over SNMP.");

    imgARX318 = new QLabel(this);
    imgARX318->setGeometry(8, 31, 41, 44);
    imgARX318->setPixmap(ModuleIcon().scaled(41, 44, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgARX318->setAccessibleName("ARX-7300-02");

    for (toolkit::Label* label : { AboutLabel, VersionLabel, NoticeLabel })
        label->adjustSize();
    BT_Ok->SetFocus();

    SetOnActivate([this](toolkit::Control* sender) { FormActivate(sender); });
    SetOnClose([this](toolkit::Control* sender, toolkit::CloseAction& action) { FormClose(sender, action); });
}

void TAboutForm::FormActivate(toolkit::Control*)
{
    AboutLabel->SetCaption("Quillon ARX-7300-02 Tessera Module ");
    AboutLabel->adjustSize();
    FitLines();
    // The caption goes to the box the About command holds; a box shown any
    // other way names itself.
    (AboutForm ? AboutForm : this)->SetCaption("About ARX-7300-02 Module");
}

void TAboutForm::FormClose(toolkit::Control*, toolkit::CloseAction& action)
{
    // The About command releases the box once its modal display has ended.
    action = toolkit::CloseAction::Hide;
}

void TAboutForm::BT_OkClick(toolkit::Control*)
{
    Close();
}

bool TAboutForm::BT_OkKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shiftAndAlt = modifiers.testFlag(Qt::ShiftModifier) && modifiers.testFlag(Qt::AltModifier);
    if (key != Qt::Key_F3 || !shiftAndAlt)
        return false;
    VersionLabel->SetCaption("Release Version 1.02R03(Build 2012/6/21)");
    VersionLabel->adjustSize();
    FitLines();
    return true;
}

void TAboutForm::FitLines()
{
    // The desktop's font may be wider than the one the box was laid out
    // for: the box grows until every line fits, and OK stays in the middle.
    int right = 0;
    for (const toolkit::Label* label : { AboutLabel, VersionLabel, NoticeLabel })
        right = std::max(right, label->Left() + label->Width());
    if (right + 12 > ClientWidth()) {
        SetClientWidth(right + 12);
        BT_Ok->SetLeft((ClientWidth() - BT_Ok->Width()) / 2);
    }
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BT_Ok && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (BT_OkKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return toolkit::Form::eventFilter(watched, event);
}

QPixmap TAboutForm::ModuleIcon()
{
    // A rack-mount storage box seen from the front: a dark case, four drive
    // bays with their activity lights and a status light.
    QPixmap icon(48, 48);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 44, 52), 1.5));
    painter.setBrush(QColor(72, 80, 94));
    painter.drawRoundedRect(QRectF(3, 6, 42, 36), 4, 4);
    for (int bay = 0; bay < 4; ++bay) {
        const QRectF slot(8, 10 + bay * 7.5, 26, 5.5);
        painter.setPen(QPen(QColor(30, 33, 40), 1));
        painter.setBrush(QColor(150, 158, 170));
        painter.drawRect(slot);
        painter.setPen(Qt::NoPen);
        painter.setBrush(bay == 2 ? QColor(250, 170, 40) : QColor(60, 210, 90));
        painter.drawEllipse(QPointF(38, slot.center().y()), 1.8, 1.8);
    }
    painter.setBrush(QColor(70, 150, 250));
    painter.drawEllipse(QPointF(41.5, 11), 1.5, 1.5);
    return icon;
}
