#include "shell/front_panel_picture.h"

#include <QFile>

namespace {

std::optional<QByteArray>& ReplacementBytes()
{
    static std::optional<QByteArray> bytes;
    return bytes;
}

} // namespace

JpegDecoding LoadFrontPanelPicture()
{
    const std::string prefix = "The front-panel picture could not be read: ";
    QByteArray bytes;
    if (ReplacementBytes()) {
        bytes = *ReplacementBytes();
    } else {
        QFile resource(FrontPanelPictureResource);
        if (!resource.open(QIODevice::ReadOnly))
            return { {}, prefix + "the program holds no picture at " + FrontPanelPictureResource };
        bytes = resource.readAll();
    }
    JpegDecoding picture = DecodeJpeg(bytes);
    if (!picture.Error.empty())
        picture.Error = prefix + picture.Error;
    return picture;
}

ScopedFrontPanelPictureBytes::ScopedFrontPanelPictureBytes(QByteArray bytes)
    : m_previous(ReplacementBytes())
{
    ReplacementBytes() = std::move(bytes);
}

ScopedFrontPanelPictureBytes::~ScopedFrontPanelPictureBytes()
{
    ReplacementBytes() = m_previous;
}
