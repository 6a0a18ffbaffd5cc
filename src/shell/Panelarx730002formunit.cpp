#include "shell/Panelarx730002formunit.h"

#include "shell/front_panel_picture.h"
#include "toolkit/image.h"

TPanelARX730002Form::TPanelARX730002Form(QWidget* owner)
    : toolkit::Form(owner)
{
    SetName("PanelARX730002Form");
    SetBorderStyle(toolkit::FormBorder::None);
    SetClientWidth(236);
    SetClientHeight(381);
    // Colour 13289921, the grey around the drawn panel.
    SetColor(QColor(193, 201, 202));

    Image7300_02 = new toolkit::Image(this, this);
    Image7300_02->SetName("Image7300_02");
    Image7300_02->SetAccessibleName("ARX-7300-02 front panel");
    Image7300_02->SetBounds(0, 0, 236, 381);
    Image7300_02->SetAlign(toolkit::Alignment::Client);

    JpegDecoding picture = LoadFrontPanelPicture();
    m_pictureError = std::move(picture.Error);
    Image7300_02->SetPicture(picture.Image);
    Image7300_02->SetLeft(0);
    Image7300_02->SetTop(0);
}
