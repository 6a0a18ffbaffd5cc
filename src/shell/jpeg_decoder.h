#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

// A picture decoded from JPEG data: the image, or a null image and the
// decoder's reason.
struct JpegDecoding {
    QImage Image;
    std::string Error;
};

// Decodes JPEG data with libjpeg into an RGB image. Damaged data is a
// failure, also where libjpeg would only warn and fill the missing part
// with grey; so is a picture larger than MaxJpegPixels.
JpegDecoding DecodeJpeg(const QByteArray& bytes);

// The most pixels a decoded picture may have (4096 x 4096).
inline constexpr unsigned long long MaxJpegPixels = 4096ULL * 4096ULL;
