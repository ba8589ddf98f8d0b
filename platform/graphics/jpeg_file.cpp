/*
 * Copies the picture into tightly packed RGB rows, lets libjpeg compress them into a stdio file,
 * and turns failures into exceptions. Library errors travel by longjmp to Compress, which returns
 * false with a message; only SaveJpegFile throws, after the file is closed.
 */
#include "platform/graphics/jpeg_file.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "platform/classes/errors.h"

namespace platform {

namespace {

// libjpeg's fatal errors come back here by longjmp instead of ending the
// process; the message is kept for the exception.
struct TJpegError {
    // Must stay the first member: ErrorExit casts the manager's address back to the whole struct.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr AInfo)
{
    auto* error = reinterpret_cast<TJpegError*>(AInfo->err);
    (*AInfo->err->format_message)(AInfo, error->Message);
    // libjpeg requires that error_exit does not return to its caller.
    std::longjmp(error->Jump, 1);
}

// The compression itself: no C++ object with a destructor lives here, so
// the longjmp of an error skips nothing. Returns false with AMessage set.
bool Compress(std::FILE* AFile, const std::vector<JSAMPLE>& ARgb, int AWidth, int AHeight, int AQuality, char* AMessage)
{
    jpeg_compress_struct info;
    TJpegError error;
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = ErrorExit;
    // Set before the first library call that can fail, so that Jump is valid whenever ErrorExit
    // runs.
    if (setjmp(error.Jump)) {
        jpeg_destroy_compress(&info);
        std::snprintf(AMessage, JMSG_LENGTH_MAX, "%s", error.Message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, AFile);
    info.image_width = static_cast<JDIMENSION>(AWidth);
    info.image_height = static_cast<JDIMENSION>(AHeight);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE limits the quantisation values to 255, which baseline JPEG needs at low qualities.
    jpeg_set_quality(&info, AQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(AWidth) * 3;
    while (info.next_scanline < info.image_height) {
        // libjpeg takes a non-const row pointer but only reads from it when compressing.
        JSAMPROW row = const_cast<JSAMPLE*>(ARgb.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

void SaveJpegFile(const TBitmap& Picture, const std::string& FileName, int Quality)
{
    const QImage rgb = Picture.Image().convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    // QImage pads rows to 4 bytes: a width of 5 takes 15 bytes of a 16-byte row. Compress expects
    // no padding, so rows are copied one by one.
    std::vector<JSAMPLE> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (int y = 0; y < h; ++y)
        std::copy_n(rgb.constScanLine(y), static_cast<std::size_t>(w) * 3,
                    pixels.data() + static_cast<std::size_t>(y) * w * 3);

    std::FILE* file = std::fopen(FileName.c_str(), "wb");
    if (!file) throw platform::EFCreateError("Cannot create file \"" + FileName + "\".");
    char message[JMSG_LENGTH_MAX] = {};
    const bool written = Compress(file, pixels, w, h, Quality, message);
    // Closing flushes buffered data, so a full disk may show up only here.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        // Removed after closing, because Windows does not delete a file that is still open.
        std::remove(FileName.c_str());
        throw platform::EWriteError("Error writing JPEG file \"" + FileName + "\"" +
                                    (written ? std::string(".") : ": " + std::string(message)));
    }
}

} // namespace platform
