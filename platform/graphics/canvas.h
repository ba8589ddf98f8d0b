#pragma once
// TCanvas: the class library's canvas over a QImage, keeping the GDI pixel
// rules the system's drawing code is written against:
// - a line leaves out its last pixel, so polylines meet without overdraw and
//   XOR lines can be drawn and undone;
// - Rectangle and Ellipse are normalised and cover their left and top edges
//   but not their right and bottom ones (with a clear pen the fill stops one
//   pixel short of both, as GDI fills the inside of the missing outline);
// - FillRect and FrameRect use the brush over the same half-open rectangle;
// - text is placed by the top left of its cell and, with a non-clear brush,
//   drawn over an opaque background of the brush colour;
// - the pen mixes with what is there by its mode (the sixteen binary raster
//   operations).
// Tests may give a canvas a text measurer (fixed metrics instead of the
// font's) and a recorder that hears every drawing call as one line of text.
//
// The canvas does not own its image: the bitmap or control that draws sets
// it (SetImage) and keeps it alive while it is set. Without an image every
// drawing call does nothing and measurements still work.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <QImage>
#include <QRegion>

#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/pen.h"
#include "platform/graphics/region.h"

class QPainter;

namespace platform {

struct TSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// The class library's copy modes of CopyRect and Draw.
enum class TCopyMode { SrcCopy, SrcInvert, SrcAnd, SrcPaint, DstInvert, Blackness, Whiteness };

class TCanvas {
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void SetImage(QImage* Image);
    QImage* Image() const { return FImage; }
    bool HandleAllocated() const { return FImage != nullptr; }

    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    TFont* Font() { return &FFont; }
    void SetPen(TPen* Value) { FPen.Assign(Value); }
    void SetBrush(TBrush* Value) { FBrush.Assign(Value); }
    void SetFont(TFont* Value) { FFont.Assign(Value); }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }

    // Lines with the pen.
    TPoint PenPos() const { return FPenPos; }
    void MoveTo(int X, int Y)
    {
        Record("MoveTo", {X, Y});
        FPenPos = {X, Y};
    }
    void LineTo(int X, int Y);
    void Polyline(const std::vector<TPoint>& Points);
    // Filled with the brush (alternate rule), outlined with the pen.
    void Polygon(const std::vector<TPoint>& Points);

    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
    void FillRect(const TRect& R);
    void FrameRect(const TRect& R);
    // Inverts every pixel of R.
    void InvertRect(const TRect& R);
    // The dotted focus frame, drawn by inverting, so a second call removes it.
    void DrawFocusRect(const TRect& R);

    void FillRgn(const TRegion& Region);
    void FrameRgn(const TRegion& Region, int Width, int Height);

    // Text, placed by the top left of its cell; the font's escapement turns
    // it around that point.
    void TextOut(int X, int Y, const std::string& Text);
    // TextOut clipped to R.
    void TextRect(const TRect& R, int X, int Y, const std::string& Text);
    TSize TextExtent(const std::string& Text) const;
    int TextWidth(const std::string& Text) const { return TextExtent(Text).cx; }
    int TextHeight(const std::string& Text) const { return TextExtent(Text).cy; }

    // A pixel as a colour; -1 (clNone's neighbour in the class library)
    // outside the image or the clipping.
    TColor Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Color);

    // Copies Source of Canvas into Dest of this canvas, stretched to fit,
    // through the copy mode.
    void CopyRect(const TRect& Dest, const TCanvas& Canvas, const TRect& Source);
    void Draw(int X, int Y, const QImage& Image);
    // Draws the whole of Source's picture at X, Y through the copy mode;
    // nothing when Source has none.
    void Draw(int X, int Y, const TCanvas& Source);
    void StretchDraw(const TRect& Dest, const QImage& Image);
    // Draws Image over what is there: its transparent pixels leave the
    // canvas as it was (the copy mode is not used).
    void DrawMasked(int X, int Y, const QImage& Image);

    // Replaces the font's metrics in TextExtent (and so in TextOut's pen
    // advance); empty: the font's own.
    using TextMeasurer = std::function<TSize(const std::string& Text)>;
    void SetTextMeasurer(TextMeasurer Measurer) { FMeasurer = std::move(Measurer); }
    // Hears each drawing call ("LineTo 3,4", "TextOut 1,2 Scope", ...).
    using Recorder = std::function<void(const std::string& Call)>;
    void SetRecorder(Recorder ARecorder) { FRecorder = std::move(ARecorder); }

    // Clipping: the whole image when none is set.
    TRect ClipRect() const;
    // Selects a copy of Region as the clipping (nullptr: none).
    void SelectClipRgn(const TRegion* Region);
    // The clipping region selected now; false (Region untouched) when none.
    bool GetClipRgn(TRegion& Region) const;
    void IntersectClipRect(const TRect& R);
    void ExcludeClipRect(const TRect& R);
    bool HasClipRegion() const { return FHasClip; }

private:
    bool BeginPaint(QPainter& Painter) const;
    void DrawPixels(QPainter& Painter, const std::vector<TPoint>& Pixels) const;
    // The pen's lines from each point to the next.
    void PenLines(const TPoint* Points, std::size_t Count);
    void PreparePen(QPainter& Painter) const;
    void PenLine(QPainter& Painter, TPoint From, TPoint To);
    // What drawing can reach: the image, narrowed to the clipping's bounds.
    TRect PaintBounds() const;
    // Pixels of an opaque colour go straight into the image when the painter
    // would only replace them: a 32-bit image, no painter open on it, and
    // a clipping that is one rectangle (or none).
    bool WritesDirectly() const;
    void WritePixels(const TPoint* Pixels, std::size_t Count, std::uint32_t Rgb);
    // Fills the part of R inside PaintBounds with an opaque colour.
    void WriteRect(const TRect& R, std::uint32_t Rgb);
    // Rectangle's outline band for a pen of width W around the normalised R.
    TRect RectangleOutline(const TRect& R, int W) const;
    // Rectangle written straight into the image; false when it needs the
    // painter.
    bool FillsDirectly(const TRect& R);
    bool PenVisible() const;
    bool BrushVisible() const { return FBrush.Style() != bsClear; }
    void SetPenMix(QPainter& Painter) const;
    void Record(const char* Call, std::initializer_list<int> Values, const std::string& Text = {}) const;

    QImage* FImage = nullptr;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TCopyMode FCopyMode = TCopyMode::SrcCopy;
    TPoint FPenPos;
    QRegion FClip;
    bool FHasClip = false;
    // Where a styled line's dash pattern stands, carried from one segment of
    // a polyline to the next as GDI carries it.
    int FStyleStep = 0;
    // The pixels of the thin line being drawn, kept to reuse their memory.
    std::vector<TPoint> FLinePixels;
    TextMeasurer FMeasurer;
    Recorder FRecorder;
};

} // namespace platform
