#include "shell/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg's error manager with a way back: a failure jumps to where the
// decoding began instead of ending the process, as libjpeg's own error_exit
// would, and leaves libjpeg's text in Message.
struct ErrorManager {
    jpeg_error_mgr Base; // first, so that libjpeg's pointer to it is ours too
    std::jmp_buf Return;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->Message);
    std::longjmp(errors->Return, 1);
}

// Level -1 is a warning about damaged data ("Premature end of JPEG file",
// "Corrupt JPEG data: ..."), after which libjpeg would go on with grey
// where the data is missing: such a picture counts as unreadable. Trace
// messages (levels 0 and up) are not shown.
void FailOnWarning(j_common_ptr cinfo, int level)
{
    if (level < 0)
        JumpBack(cinfo);
}

// Decompresses into the image; false, with the reason in the error
// manager, on any failure. A failure leaves this frame by longjmp, so no
// object with a destructor may be alive in it while libjpeg runs.
bool Decompress(jpeg_decompress_struct& cinfo, ErrorManager& errors, const QByteArray& bytes, QImage& image)
{
    if (setjmp(errors.Return))
        return false;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
        static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // A damaged header may claim a huge picture: refuse before allocating it.
    if (static_cast<unsigned long long>(cinfo.image_width) * cinfo.image_height > MaxJpegPixels) {
        std::snprintf(errors.Message, sizeof errors.Message, "Picture too large (%u x %u pixels)",
            cinfo.image_width, cinfo.image_height);
        return false;
    }
    // libjpeg turns grey-scale pictures into RGB as well.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    image = QImage(
        static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), QImage::Format_RGB888);
    if (image.isNull()) {
        std::snprintf(errors.Message, sizeof errors.Message, "Not enough memory for the picture");
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

} // namespace

JpegDecoding DecodeJpeg(const QByteArray& bytes)
{
    jpeg_decompress_struct cinfo {};
    ErrorManager errors {};
    cinfo.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = JumpBack;
    errors.Base.emit_message = FailOnWarning;

    JpegDecoding result;
    if (!Decompress(cinfo, errors, bytes, result.Image)) {
        result.Image = QImage();
        result.Error = errors.Message;
    }
    // Safe after a failure at any step, also before the decompressor existed.
    jpeg_destroy_decompress(&cinfo);
    return result;
}
