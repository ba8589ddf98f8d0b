// test-labels: gui
// test-app: gui
// The glyph sheet's cell frames and key colours, and the recolouring of the
// four looks: colour roles, the mid tone, the transparent key and the blue
// marks kept or dropped.
#include <gtest/gtest.h>

#include <set>

#include "scope/toolbars/button_images.h"
#include "scope/toolbars/glyph_sheet.h"
#include "tests/scope/toolbars/bar_scope.h"

using namespace platform;
using namespace barfix;

namespace {

// Opaque 0xAARRGGBB values of the sheet's key colours; pixels must have their alpha forced to 0xFF
// before they are compared with these.
constexpr QRgb Red = 0xFFFF0000, Gray = 0xFF808080, Black = 0xFF000000, White = 0xFFFFFFFF, Silver = 0xFFC0C0C0,
               Blue = 0xFF0000FF;

TEST(GlyphSheet, EveryCellHasTheSameFrameAndAPictureInWhiteAndSilver)
{
    // The 288 × 16 sheet is one row of 18 cells, each 16 pixels wide. The size is asserted first
    // because the loops below read pixels by position and would otherwise run outside a smaller
    // image.
    const QImage sheet = NZButtonGlyphSheet()->Image();
    ASSERT_EQ(sheet.size(), QSize(288, 16));
    for (int g = 0; g < 18; ++g) {
        const int l = 16 * g;
        // Cell coordinates to sheet coordinates: x 3 in glyph 2 is sheet column 35. The alpha is
        // forced on, so the comparisons depend on the colour alone.
        auto at = [&](int x, int y) { return sheet.pixel(l + x, y) | 0xFF000000; };
        for (int x : {0, 15})
            for (int y : {0, 15})
                EXPECT_EQ(at(x, y), Red) << "corner of glyph " << g;
        for (int i = 1; i < 15; ++i) {
            EXPECT_EQ(at(i, 0), Gray) << g;
            EXPECT_EQ(at(i, 15), Gray) << g;
            EXPECT_EQ(at(0, i), Gray) << g;
            EXPECT_EQ(at(15, i), Gray) << g;
        }
        // The pixels diagonally inside the four corners belong to the frame too, so they are Gray
        // and have to be left out of the picture area below.
        for (int x : {1, 14})
            for (int y : {1, 14})
                EXPECT_EQ(at(x, y), Gray) << "inner corner of glyph " << g;
        // The distinct colours of the 14 × 14 interior without its four inner corners, 192 pixels
        // in all.
        std::set<QRgb> inside;
        for (int y = 1; y < 15; ++y)
            for (int x = 1; x < 15; ++x)
                if (!((x == 1 || x == 14) && (y == 1 || y == 14))) inside.insert(at(x, y));
        EXPECT_TRUE(inside.count(White)) << "glyph " << g << " has no picture";
        EXPECT_TRUE(inside.count(Black)) << g;
        const std::set<QRgb> allowed =
            g >= 16 ? std::set<QRgb>{Black, White, Silver, Blue} : std::set<QRgb>{Black, White, Silver};
        for (QRgb c : inside)
            EXPECT_TRUE(allowed.count(c)) << "glyph " << g << " colour " << std::hex << c;
        // A set counts a colour as 0 or 1, so this demands blue in glyphs 16 and 17 as well as
        // forbidding it in the others.
        EXPECT_EQ(inside.count(Blue), g >= 16 ? 1u : 0u) << "blue marks only on glyphs 16 and 17";
    }
}

// Expected recoloured value of one sheet pixel, from the colour roles.
struct Roles {
    QRgb glyph, mid, face, border;
    bool keepBlue;
    QRgb Of(QRgb sheetPixel) const
    {
        switch (sheetPixel | 0xFF000000) {
        case White: return glyph;
        case Silver: return mid;
        case Black: return face;
        case Gray: return border;
        // A kept blue mark takes the border colour; a dropped one is expected to be transparent,
        // not painted in the face colour.
        case Blue: return keepBlue ? border : 0;
        default: return 0; // transparent
        }
    }
};

// A TColor holds red in its low byte and a QRgb holds blue there, so the bytes are reordered:
// 0x0000FF (red) becomes 0xFFFF0000.
QRgb Opaque(TColor c)
{
    return 0xFF000000 | static_cast<QRgb>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
}

// Compares all 18 images of one look with the sheet, pixel by pixel. A failed ASSERT leaves only
// this helper, so a look stops at its first wrong pixel while the calling test goes on to the next
// look.
void ExpectLook(const TImageList& AList, const Roles& ARoles, const char* AName)
{
    const QImage sheet = NZButtonGlyphSheet()->Image();
    ASSERT_EQ(AList.Count(), 18);
    for (int g = 0; g < 18; ++g) {
        const QImage& image = AList.Image(g);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb want = ARoles.Of(sheet.pixel(16 * g + x, y));
                // A pixel with alpha 0 may still carry colour bits; it is reduced to 0 so that it
                // equals the transparent value of Roles::Of.
                const QRgb got = qAlpha(image.pixel(x, y)) == 0 ? 0 : image.pixel(x, y);
                ASSERT_EQ(got, want) << AName << " glyph " << g << " at " << x << "," << y;
            }
    }
}

TEST(GlyphImages, TheDefaultLooksFollowTheColourRoles)
{
    PlacedBarScope s;
    TNZDisplayButtonImages* images = s.bar()->ButtonImages();
    // Yellow glyph on black: the mid tone is 127 in red and green.
    const QRgb yellow = Opaque(clYellow), olive = qRgb(127, 127, 0);
    ExpectLook(*images->ButtonsUp(), {yellow, olive, Black, Opaque(clGreen), true}, "normal");
    // The mid tone is the truncated mean of glyph and face per channel: green is (255 + 128) / 2 =
    // 191, red (255 + 0) / 2 = 127.
    ExpectLook(*images->ButtonsMouse(), {yellow, qRgb(127, 191, 0), Opaque(clGreen), Opaque(clLime), true}, "hovered");
    ExpectLook(*images->ButtonsDown(), {yellow, qRgb(191, 191, 0), Opaque(clOlive), Opaque(clYellow), true}, "pressed");
    // The disabled colour serves as glyph and border at once, and the blue marks are dropped.
    ExpectLook(*images->ButtonsDisabled(), {Opaque(clGreen), qRgb(0, 64, 0), Black, Opaque(clGreen), false},
               "disabled");
}

TEST(GlyphImages, AGlyphInTheButtonColourDisappearsButKeepsItsFrame)
{
    PlacedBarScope s;
    s.bar()->SetGlyphColor(clBlack);
    // With glyph and face both black their mean is black too, so only the green border and the
    // kept blue marks still show.
    ExpectLook(*s.bar()->ButtonImages()->ButtonsUp(), {Black, Black, Black, Opaque(clGreen), true}, "normal");
}

TEST(GlyphImages, GlyphColourChangesAllLooksDisabledColourOnlyTheDisabledOne)
{
    PlacedBarScope s;
    // The images object is fetched once, before any colour changes, so the same object has to
    // deliver the recoloured lists after each setter.
    TNZDisplayButtonImages* images = s.bar()->ButtonImages();
    s.bar()->SetGlyphColor(clRed);
    const QRgb red = Opaque(clRed);
    ExpectLook(*images->ButtonsUp(), {red, qRgb(127, 0, 0), Black, Opaque(clGreen), true}, "normal");
    ExpectLook(*images->ButtonsMouse(), {red, qRgb(127, 64, 0), Opaque(clGreen), Opaque(clLime), true}, "hovered");
    ExpectLook(*images->ButtonsDown(), {red, qRgb(191, 64, 0), Opaque(clOlive), Opaque(clYellow), true}, "pressed");
    s.bar()->SetDisabledColor(clBlue);
    ExpectLook(*images->ButtonsDisabled(), {Opaque(clBlue), qRgb(0, 0, 127), Black, Opaque(clBlue), false}, "disabled");
    // The normal look is compared again after the disabled colour changed, to show that the setter
    // left it alone.
    ExpectLook(*images->ButtonsUp(), {red, qRgb(127, 0, 0), Black, Opaque(clGreen), true}, "normal unchanged");
}

// The key is the first of 0xFFFFFE, 0xFFFFFF and 0x1000000 that is not in use. The last lies above
// the 24-bit range, so no pixel colour can equal it.
TEST(GlyphImages, TheTransparentKeyAvoidsTheFiveColours)
{
    struct Case {
        std::initializer_list<std::uint32_t> used;
        std::uint32_t key;
    };
    const Case cases[] = {
        {{0, 0x808080, 0xFFFF00}, 0xFFFFFE},
        {{0xFFFFFE, 0, 0}, 0xFFFFFF},
        {{0xFFFFFF, 0xFFFFFE, 0}, 0x1000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NZTransparentKey(c.used), c.key);
    EXPECT_EQ(NZColorToPixel(0x0000FF), 0xFF0000u) << "red and blue bytes swap";
}

TEST(GlyphImages, ColoursOnTheKeyStillLeaveTheCornersTransparent)
{
    PlacedBarScope s;
    // 0xFEFFFF as a colour is 0xFFFFFE as a pixel.
    s.bar()->SetGlyphColor(0xFEFFFF);
    // The glyph colour now equals the first-choice key. The corners must still be transparent, and
    // the inner corner (1, 1) must still show the border colour.
    const QImage& image = s.bar()->ButtonImages()->ButtonsUp()->Image(3);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(15, 15)), 0);
    EXPECT_EQ(image.pixel(1, 1), Opaque(clGreen));
}

} // namespace
