#include "toolkit/bit_btn.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

namespace toolkit {

BitBtn::BitBtn(QWidget* parent, QWidget* owner)
    : QPushButton(parent)
    , Control(owner ? owner : parent)
{
    connect(this, &QPushButton::clicked, this, [this] { clicked(); });
}

std::string BitBtn::Caption() const
{
    return text().toStdString();
}

void BitBtn::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    if (!text().isEmpty())
        setAccessibleName(text());
}

bool BitBtn::LoadGlyph(const std::string& path)
{
    const QImage image(QString::fromStdString(path));
    if (image.isNull())
        return false;
    QPixmap glyph = QPixmap::fromImage(image);
    glyph.setMask(glyph.createMaskFromColor(image.pixelColor(0, image.height() - 1)));
    setIcon(QIcon(glyph));
    setIconSize(image.size());
    return true;
}

void BitBtn::clicked()
{
    if (m_result != ModalResult::None) {
        // The window shown modally answers, even for a button on a child form inside it.
        Form* form = dynamic_cast<Form*>(window());
        for (QWidget* w = parentWidget(); w && !form; w = w->parentWidget())
            form = dynamic_cast<Form*>(w);
        if (form)
            form->SetModalResult(m_result);
    }
    Fire(m_onClick, this);
}

} // namespace toolkit
