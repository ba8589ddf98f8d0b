/*
 * Holds pixels in a QImage that FCanvas draws on. A change of size or format goes through Rebuild,
 * which makes a new image and copies the old pixels across.
 */
#include "platform/graphics/bitmap.h"

#include <cstring>

#include <QPainter>

namespace platform {

namespace {

QImage::Format ImageFormat(TPixelFormat Format)
{
    return Format == pf24bit ? QImage::Format_BGR888 : QImage::Format_RGB32;
}

} // namespace

TBitmap::TBitmap() { FCanvas.SetImage(&FImage); }

TBitmap::TBitmap(int AWidth, int AHeight, TPixelFormat AFormat) : TBitmap()
{
    SetPixelFormat(AFormat);
    SetSize(AWidth, AHeight);
}

void TBitmap::SetSize(int AWidth, int AHeight)
{
    if (AWidth == Width() && AHeight == Height()) return;
    Rebuild(AWidth, AHeight, ImageFormat(FPixelFormat));
}

void TBitmap::SetPixelFormat(TPixelFormat Value)
{
    if (Value != pfDevice && Value != pf32bit) Value = pf24bit;
    if (Value == FPixelFormat) return;
    FPixelFormat = Value;
    Rebuild(Width(), Height(), ImageFormat(Value));
}

void TBitmap::ReadRows24(std::uint8_t* Dest, std::ptrdiff_t Step) const
{
    const QImage rows = FImage.convertToFormat(QImage::Format_BGR888);
    // Copies the pixel bytes without QImage's row padding: at width 5, 15 of the 16 bytes in a
    // row. A negative Step fills Dest from its last row upwards.
    for (int y = 0; y < rows.height(); ++y, Dest += Step)
        std::memcpy(Dest, rows.constScanLine(y), static_cast<std::size_t>(3 * rows.width()));
}

void TBitmap::Rebuild(int AWidth, int AHeight, QImage::Format AFormat)
{
    QImage image;
    if (AWidth > 0 && AHeight > 0) {
        image = QImage(AWidth, AHeight, AFormat);
        // The added area stays black when the bitmap grows; when it shrinks, the painter clips the
        // old pixels.
        image.fill(Qt::black);
        if (!FImage.isNull()) {
            QPainter painter(&image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, FImage);
        }
    }
    FImage = std::move(image);
    FCanvas.SetImage(&FImage);
}

} // namespace platform
