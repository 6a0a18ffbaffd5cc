#pragma once

#include "shell/jpeg_decoder.h"

#include <QByteArray>

#include <optional>

// The resource that holds the front-panel picture's JPEG data in the program.
inline constexpr const char* FrontPanelPictureResource = ":/shell/front_panel.jpg";

// The front-panel picture, decoded from the JPEG data built into the
// program. On failure the image is null and Error is the text the user is
// shown: "The front-panel picture could not be read: " and the reason.
JpegDecoding LoadFrontPanelPicture();

// While it lives, LoadFrontPanelPicture decodes these bytes instead of the
// built-in ones (a test hands in a damaged picture this way).
class ScopedFrontPanelPictureBytes {
public:
    explicit ScopedFrontPanelPictureBytes(QByteArray bytes);
    ~ScopedFrontPanelPictureBytes();
    ScopedFrontPanelPictureBytes(const ScopedFrontPanelPictureBytes&) = delete;
    ScopedFrontPanelPictureBytes& operator=(const ScopedFrontPanelPictureBytes&) = delete;

private:
    std::optional<QByteArray> m_previous;
};
