/*
 * Builds the command column shown to the right of a panel. It holds a count box and its label,
 * then the command buttons, then a hidden spare label, all kept in LayoutList in stacking order.
 * The constructor creates every control and replaces captions with glyphs where a glyph file
 * loads. It then hides Add, Delete and Stop, stacks the rest, and only after that sizes and aligns
 * the panel. A content panel can call ArrangeButtons again whenever it changes which controls are
 * visible.
 */
#include "panels/TCtrlBtnPanel.h"

#include "toolkit/bit_btn.h"
#include "toolkit/label.h"
#include "toolkit/static_text.h"

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <utility>

namespace {

constexpr int ColumnWidth = 96;
constexpr int Spacing = 5;
constexpr int BottomMargin = 10;
constexpr int ButtonHeight = 25;
constexpr int CountHeight = 21;

} // namespace

TCtrlBtnPanel::TCtrlBtnPanel(QWidget* owner)
    : toolkit::Panel(owner, owner)
{
    CountText = new toolkit::StaticText(this, owner);
    CountText->SetCaption("0");
    SamplesLabel = new toolkit::Label(this, owner);
    SamplesLabel->SetCaption("Samples");
    // The count and its label go into the list first, so they sit above the buttons whenever a
    // content panel shows them.
    LayoutList.push_back(CountText);
    LayoutList.push_back(SamplesLabel);

    const auto button = [this, owner](const char* caption) {
        auto* btn = new toolkit::BitBtn(this, owner);
        btn->SetCaption(caption);
        btn->SetHeight(ButtonHeight);
        return btn;
    };
    RefreshBtn = button("Refresh");
    EditBtn = button("Edit");
    SetBtn = button("Set Checked");
    AddBtn = button("Add");
    DeleteBtn = button("Delete");
    CheckAllBtn = button("Check All");
    ClearChecksBtn = button("Clear Checks");

    SamplesLabel->setAlignment(Qt::AlignCenter);
    SamplesLabel->SetHeight(SamplesLabel->sizeHint().height());
    CountText->setAlignment(Qt::AlignCenter);
    CountText->SetBorder(toolkit::BorderStyle::Sunken);
    CountText->SetHeight(CountHeight);

    StopBtn = button("Stop");
    CloseBtn = button("Close");
    SpareLabel = new toolkit::Label(this, owner);
    SpareLabel->SetVisible(false);

    // Stop sits just above Close, and the spare label comes last, below Close.
    LayoutList.insert(LayoutList.end(),
        { RefreshBtn, EditBtn, SetBtn, AddBtn, DeleteBtn, CheckAllBtn, ClearChecksBtn, StopBtn, CloseBtn,
            SpareLabel });

    LoadGlyphs();

    LeftMargin = 10;
    TopMargin = 10;
    AddBtn->SetVisible(false);
    DeleteBtn->SetVisible(false);
    StopBtn->SetVisible(false);
    ArrangeButtons();

    // ArrangeButtons has just set the Refresh button to the 96-pixel column width, so the panel is
    // 10 + 96 + 10 = 116 pixels wide.
    SetWidth(2 * LeftMargin + RefreshBtn->Width());
    SetParent(owner);
    SetAlign(toolkit::Alignment::Right);
}

void TCtrlBtnPanel::LoadGlyphs()
{
    const std::pair<toolkit::BitBtn*, const char*> glyphs[] = {
        { RefreshBtn, "Get.bmp" },
        { EditBtn, "Set.bmp" },
        { SetBtn, "SetCheck.bmp" },
        { AddBtn, "Add.bmp" },
        { DeleteBtn, "Delete.bmp" },
        { CheckAllBtn, "SelectAll.bmp" },
        { ClearChecksBtn, "SelectNone.bmp" },
        { CloseBtn, "Close.bmp" },
        { StopBtn, "Stop.bmp" },
    };
    const QDir directory(QDir::currentPath());
    // The first glyph that cannot be loaded ends the loading; that button and
    // the ones after it keep their captions, so no button is left blank.
    try {
        for (const auto& [btn, fileName] : glyphs) {
            const QString path = directory.filePath(QString::fromLatin1(fileName));
            // A missing file is skipped without ending the loop, so that button simply keeps its
            // caption.
            if (!QFileInfo::exists(path))
                continue;
            if (!btn->LoadGlyph(path.toStdString()))
                return;
            btn->SetCaption({});
        }
    } catch (const std::exception&) {
        // A broken glyph never stops the window from opening.
    }
}

void TCtrlBtnPanel::ArrangeButtons()
{
    int y = TopMargin;
    for (toolkit::Control* control : LayoutList) {
        control->SetWidth(ColumnWidth);
        control->SetLeft(LeftMargin);
        control->SetTop(y);
        // A hidden control is still placed, at the top the next visible control will take, but y
        // only moves past visible ones. For example, from a top margin of 10, a shown 21-pixel
        // count box puts the next control at 10 + 21 + 5 = 36.
        if (control->Visible())
            y = control->Top() + control->Height() + Spacing;
    }
    // The height is measured from Close even when Close is hidden; its top is then where the next
    // visible control would have gone.
    ButtonsHeight = CloseBtn->Top() + CloseBtn->Height() + BottomMargin;
    SetHeight(ButtonsHeight);
}
