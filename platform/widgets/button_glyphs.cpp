#include "platform/widgets/button_glyphs.h"

#include <QImage>

namespace platform {

namespace {

// ' ' transparent, 'k' black, 'g' gray, 's' silver, 'w' white, 'G' green,
// 'r' red, 'b' blue, 'y' yellow, 'm' maroon.
// Each picture is its twelve rows one after another.
const char* const Pictures[] = {
    // OK: a green tick
    "                      GG         GGk        GGk        GGk  GG    GGk   "
    "GGG  GGk     GGGGGk       GGGk         Gk                               ",
    // Add: a green plus
    "                GGGG        GGGGk       GGGGk   GGGGGGGGGGGGGGGGGGGGGGGk"
    "GGGGGGGGGGGkGGGGGGGGGGGk    GGGGkkkk    GGGGk       GGGGk        kkkk   ",
    // Remove: a red cross
    "             rr      rr  rrr    rrrk  rrr  rrrk    rrrrrrk      rrrrk   "
    "    rrrrk      rrrrrrk    rrrk rrrk  rrrk   rrrk rrk     rrk  k       k ",
    // Colour: four colour squares in a frame
    "kkkkkkkkkkkkkrrrrkGGGGGkkrrrrkGGGGGkkrrrrkGGGGGkkrrrrkGGGGGkkkkkkkkkkkkk"
    "kbbbbkyyyyykkbbbbkyyyyykkbbbbkyyyyykkbbbbkyyyyykkbbbbkyyyyykkkkkkkkkkkkk",
    // Font: a letter A
    "     kk          kk         kkkk        k  k       kk  kk      k    k   "
    "  kkkkkkkk    k      k   kk      kk  k        k kkk      kkk            ",
    // Brush: a hatched swatch under a brush
    "        mmm        mmm        mmm        ggg        gggg       bbbg     "
    "  bbbb       bbbb       bbbbb  b b bbbbb  b b b bbb  b b b bbb  b b b b ",
    // Pen: a pen drawing a line
    "         kk         kyyk       kyyk       kyyk       kyyk       kyyk    "
    "   kyyk       kssk        kkk        kk         k     bbbbbb      bbbbbb",
};

QRgb PictureColor(char C)
{
    switch (C) {
    case 'k': return qRgba(0, 0, 0, 255);
    case 'g': return qRgba(0x80, 0x80, 0x80, 255);
    case 's': return qRgba(0xC0, 0xC0, 0xC0, 255);
    case 'w': return qRgba(0xFF, 0xFF, 0xFF, 255);
    case 'G': return qRgba(0x00, 0x80, 0x00, 255);
    case 'r': return qRgba(0xC0, 0x00, 0x00, 255);
    case 'b': return qRgba(0x00, 0x00, 0xC0, 255);
    case 'y': return qRgba(0xE0, 0xC0, 0x00, 255);
    case 'm': return qRgba(0x80, 0x00, 0x00, 255);
    default: return qRgba(0, 0, 0, 0);
    }
}

} // namespace

QPixmap ButtonGlyphPicture(TButtonGlyph Glyph)
{
    if (Glyph == bgNone) return {};
    QImage image(ButtonGlyphSize, ButtonGlyphSize, QImage::Format_ARGB32);
    const char* picture = Pictures[Glyph - bgOk];
    for (int y = 0; y < ButtonGlyphSize; ++y)
        for (int x = 0; x < ButtonGlyphSize; ++x)
            image.setPixel(x, y, PictureColor(picture[y * ButtonGlyphSize + x]));
    return QPixmap::fromImage(image);
}

} // namespace platform
