/*
 * Paints the button glyphs in code as one strip, a single cell high with one cell per glyph. Each
 * cell gets a frame first and then its picture, read character by character from the table. The
 * colours are keys and not final ones: RecolorImages looks for exactly these values and replaces
 * them with the owner's colours, so a change here needs the matching change there.
 */
#include "scope/toolbars/glyph_sheet.h"

#include <cstdint>

using platform::TBitmap;
using platform::pf32bit;

namespace {

// Each picture is 12 × 12, placed 2 pixels inside its cell.
// '.' black (the face), 'W' white (the glyph), 's' silver (edge), 'b' blue.
constexpr int PictureSize = 12;
// The first index is the glyph number the toolbar passes for its buttons, so moving an entry
// changes the picture on a button. Each entry needs twelve strings of twelve characters: the
// painting loop reads by index without checking lengths, and a missing string would be a null
// pointer.
const char* const Pictures[NZGlyphCount][PictureSize] = {
    {// 0 down arrow
     "............", "....WWWs....", "....WWWs....", "....WWWs....", "....WWWs....", ".WWWWWWWWWs.", "..WWWWWWWs..",
     "...WWWWWs...", "....WWWs....", ".....Ws.....", "............", "............"},
    {// 1 up arrow
     "............", "............", ".....Ws.....", "....WWWs....", "...WWWWWs...", "..WWWWWWWs..", ".WWWWWWWWWs.",
     "....WWWs....", "....WWWs....", "....WWWs....", "....WWWs....", "............"},
    {// 2 run: triangle pointing right
     "............", "...Ws.......", "...WWs......", "...WWWs.....", "...WWWWs....", "...WWWWWs...", "...WWWWWs...",
     "...WWWWs....", "...WWWs.....", "...WWs......", "...Ws.......", "............"},
    {// 3 hold: two vertical bars
     "............", "..WWs..WWs..", "..WWs..WWs..", "..WWs..WWs..", "..WWs..WWs..", "..WWs..WWs..", "..WWs..WWs..",
     "..WWs..WWs..", "..WWs..WWs..", "..WWs..WWs..", "..WWs..WWs..", "............"},
    {// 4 magnifier with plus
     "..sWWWs.....", ".W.....W....", "s...W...s...", "W...W...W...", "W.WWWWW.W...", "W...W...W...", "s...W...s...",
     ".W.....W....", "..sWWWsWW...", ".......WWW..", "........WWW.", ".........WW."},
    {// 5 magnifier with minus
     "..sWWWs.....", ".W.....W....", "s.......s...", "W.......W...", "W.WWWWW.W...", "W.......W...", "s.......s...",
     ".W.....W....", "..sWWWsWW...", ".......WWW..", "........WWW.", ".........WW."},
    {// 6 magnifier with a cross
     "..sWWWs.....", ".W.....W....", "s.W...W.s...", "W..W.W..W...", "W...W...W...", "W..W.W..W...", "s.W...W.s...",
     ".W.....W....", "..sWWWsWW...", ".......WWW..", "........WWW.", ".........WW."},
    {// 7 printer
     "............", "...WWWWWW...", "...W....W...", "...W....W...", ".WWWWWWWWWW.", ".W........W.", ".W......ssW.",
     ".W........W.", ".WWWWWWWWWW.", "...W....W...", "...WWWWWW...", "............"},
    {// 8 diskette
     "............", ".WWWWWWWWWs.", ".W.W....W.W.", ".W.W....W.W.", ".W.WWWWWW.W.", ".W........W.", ".W.WWWWWW.W.",
     ".W.W....W.W.", ".W.W.ss.W.W.", ".W.W....W.W.", ".WWWWWWWWWW.", "............"},
    {// 9 copy: two sheets
     "WWWWWWs.....", "W.....W.....", "W.....W.....", "W...WWWWWWs.", "W...W.....W.", "W...W.sss.W.", "WWWWW.....W.",
     "....W.sss.W.", "....W.....W.", "....W.sss.W.", "....W.....W.", "....WWWWWWW."},
    {// 10 setup: a wrench
     "........sWs.", ".......W..W.", ".......W.W..", "......WWW..W", ".....WWWWWW.", "....WWWs....", "...WWWs.....",
     "..WWWs......", ".WWWs.......", "WWWs........", "WWs.........", "............"},
    {// 11 magnifier with a back arrow
     "..sWWWs.....", ".W.....W....", "s..W....s...", "W.WW....W...", "WWWWWWW.W...", "W.WW....W...", "s..W....s...",
     ".W.....W....", "..sWWWsWW...", ".......WWW..", "........WWW.", ".........WW."},
    {// 12 magnifier with a forward arrow
     "..sWWWs.....", ".W.....W....", "s....W..s...", "W....WW.W...", "W.WWWWWWW...", "W....WW.W...", "s....W..s...",
     ".W.....W....", "..sWWWsWW...", ".......WWW..", "........WWW.", ".........WW."},
    {// 13 four-headed arrow
     ".....Ws.....", "....WWWs....", "...W.Ws.W...", ".....Ws.....", ".W...Ws...W.", "WWWWWWWWWWWs", ".W...Ws...W.",
     ".....Ws.....", "...W.Ws.W...", "....WWWs....", ".....Ws.....", "............"},
    {// 14 magnifier
     "..sWWWs.....", ".W.....W....", "s.......s...", "W.......W...", "W.......W...", "W.......W...", "s.......s...",
     ".W.....W....", "..sWWWsWW...", ".......WWW..", "........WWW.", ".........WW."},
    {// 15 hand
     ".....W......", "...W.W.W....", "...W.W.W.W..", "...W.W.W.W..", "...W.W.W.W..", "W..WWWWWWW..", "WW.WsssssW..",
     ".WWWsssssW..", "..WWsssssW..", "...WWsssW...", "....WWWWW...", "............"},
    {// 16 horizontal double arrow with blue marks
     "............", "b..........b", "b..........b", "b..W....W..b", "b.WW....WW.b", "bWWWWWWWWWWb", "bWWWWWWWWWWb",
     "b.WW....WW.b", "b..W....W..b", "b..........b", "b..........b", "............"},
    {// 17 vertical double arrow with blue marks
     ".bbbbbbbbbb.", ".....WW.....", "....WWWW....", "...WWWWWW...", ".....WW.....", ".....WW.....", ".....WW.....",
     ".....WW.....", "...WWWWWW...", "....WWWW....", ".....WW.....", ".bbbbbbbbbb."},
};

// A pixel as a 32-bit bitmap keeps it: 0xFF, red, green, blue from the top.
std::uint32_t PictureColor(char C)
{
    // White, silver, blue and black are each recognised by RecolorImages. A further colour would
    // need a branch there, or its pixels would come out transparent.
    switch (C) {
    case 'W': return 0xFFFFFFFF;
    case 's': return 0xFFC0C0C0;
    case 'b': return 0xFF0000FF;
    // Takes '.' and also any character not listed above, so a mistyped one shows as face and
    // raises no error.
    default: return 0xFF000000;
    }
}

void SetPixel(TBitmap& Sheet, int X, int Y, std::uint32_t Pixel)
{
    // The cast relies on the sheet being pf32bit, with four bytes to a pixel. X counts from the
    // left of the whole strip, not of the cell, and neither coordinate is checked.
    reinterpret_cast<std::uint32_t*>(Sheet.ScanLine(Y))[X] = Pixel;
}

// Draws a one pixel border with rounded corners in the cell that starts at column Left. The order
// of the three steps matters, as later ones paint over earlier ones.
void PaintFrame(TBitmap& Sheet, int Left)
{
    const std::uint32_t gray = 0xFF808080, red = 0xFFFF0000;
    const int last = NZGlyphSize - 1;
    // Runs over the full length of all four sides, so the corner pixels are gray too at this
    // point.
    for (int i = 0; i < NZGlyphSize; ++i) {
        SetPixel(Sheet, Left + i, 0, gray);
        SetPixel(Sheet, Left + i, last, gray);
        SetPixel(Sheet, Left, i, gray);
        SetPixel(Sheet, Left + last, i, gray);
    }
    // Red isn't among the colours RecolorImages keeps, so the four corner pixels end up
    // transparent and the button looks rounded.
    for (int x : {0, last})
        for (int y : {0, last})
            SetPixel(Sheet, Left + x, y, red);
    // Closes the border diagonally behind each cut corner: the pixel at (1, 1) touches the gray
    // ones at (1, 0) and (0, 1).
    for (int x : {1, last - 1})
        for (int y : {1, last - 1})
            SetPixel(Sheet, Left + x, y, gray);
}

} // namespace

std::unique_ptr<TBitmap> NZButtonGlyphSheet()
{
    // A new 32-bit bitmap is black.
    auto sheet = std::make_unique<TBitmap>(NZGlyphSize * NZGlyphCount, NZGlyphSize, pf32bit);
    for (int g = 0; g < NZGlyphCount; ++g) {
        const int left = g * NZGlyphSize;
        // The picture covers columns and rows 2 to 13 of the cell, black pixels included. It
        // leaves the frame intact as long as last - 1 is at least 14, which means a cell of 16 or
        // more.
        PaintFrame(*sheet, left);
        // For glyph 2, the 'W' at row 1, column 3 of the picture lands at x = left + 5, y = 3.
        for (int y = 0; y < PictureSize; ++y)
            for (int x = 0; x < PictureSize; ++x)
                SetPixel(*sheet, left + 2 + x, 2 + y, PictureColor(Pictures[g][y][x]));
    }
    // Every call paints a new sheet, and the caller owns it. LoadImages needs it only until the
    // four lists are filled.
    return sheet;
}
