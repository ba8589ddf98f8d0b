#pragma once
// Cursor links measure between two cursors of the chart: the X distance of
// two vertical cursors or the Y distance of two horizontal ones, as a
// measurement line across the gap with a label ("%V" and the distance),
// optionally over a band filled with a selection brush. The line's place is
// kept in percent of the plot (so it survives zooming) and can be dragged;
// while a cursor is dragged the link previews the new distance.
//
// Handlers of OnPositionChange receive the previous place as OldPosition and
// the new one as NewPosition, as for cursors.

#include <memory>

#include "data/common/nz_display_brush.h"
#include "data/common/nz_optional_label.h"
#include "platform/graphics/pen.h"
#include "scope/elements/cursors/display_cursor.h"

class TNZDisplayCursorLink;
class TNZDisplayCursorLinks;

class TNZScopeMeasurementLine : public TRQPersistent {
    PLATFORM_CLASS(TNZScopeMeasurementLine, TRQPersistent)
public:
    explicit TNZScopeMeasurementLine(TNZDisplayCursorLink* AOwner);
    ~TNZScopeMeasurementLine() override;

    // Percent of the plot: X from -100 (left) to 100 (right), Y from 100
    // (top) to -100 (bottom); values outside are clamped.
    double X() const { return FX; }
    void SetX(double Value) { FLock->SetterMinMax(FX, Value, -100.0, 100.0); }
    double Y() const { return FY; }
    void SetY(double Value) { FLock->SetterMinMax(FY, Value, -100.0, 100.0); }
    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor Value) { FLock->Setter(FColor, Value); }
    platform::TPenStyle Style() const { return FStyle; }
    void SetStyle(platform::TPenStyle Value);
    platform::TPenMode Mode() const { return FMode; }
    void SetMode(platform::TPenMode Value);
    TNZOptionalLabel* MeasurementLabel() const { return FLabel.get(); }
    void SetMeasurementLabel(TNZOptionalLabel* Value) { FLabel->Assign(Value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FLock->Setter(FVisible, Value); }

protected:
    void PropertyChanged() override;

private:
    TNZDisplayCursorLink* FOwner;
    double FX = 0, FY = 0;
    platform::TColor FColor = 0xFFFF;
    platform::TPenStyle FStyle = platform::psDot;
    platform::TPenMode FMode = platform::pmCopy;
    std::unique_ptr<TNZOptionalLabel> FLabel;
    bool FVisible = true;
};

class TNZScopeSelection : public TRQPersistent {
    PLATFORM_CLASS(TNZScopeSelection, TRQPersistent)
public:
    explicit TNZScopeSelection(TNZDisplayCursorLink* AOwner);
    ~TNZScopeSelection() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FLock->Setter(FVisible, Value); }
    TNZDisplayBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TNZDisplayBrush* Value) { FBrush->Assign(Value); }

protected:
    void PropertyChanged() override;

private:
    TNZDisplayCursorLink* FOwner;
    bool FVisible = false;
    std::unique_ptr<TNZDisplayBrush> FBrush;
};

class TNZDisplayCursorLink : public TNZSceneItem {
    PLATFORM_CLASS(TNZDisplayCursorLink, TNZSceneItem)
public:
    explicit TNZDisplayCursorLink(platform::TCollection* Collection);
    ~TNZDisplayCursorLink() override;
    void AfterConstruction() override;

    INZElementChart* Chart() const;
    TNZDisplayCursorLinks* Links() const;
    TNZDisplayCursor* BeginCursor() const { return FBegin; }
    TNZDisplayCursor* EndCursor() const { return FEnd; }
    void SetBeginCursor(TNZDisplayCursor* ACursor);
    void SetEndCursor(TNZDisplayCursor* ACursor);
    int BeginCursorIndex() const;
    int EndCursorIndex() const;
    // An index outside the cursors is ignored.
    void SetBeginCursorIndex(int AIndex);
    void SetEndCursorIndex(int AIndex);
    TNZScopeMeasurementLine* MeasurementLine() const { return FLine.get(); }
    void SetMeasurementLine(TNZScopeMeasurementLine* Value) { FLine->Assign(Value); }
    TNZScopeSelection* Selection() const { return FSelection.get(); }
    void SetSelection(TNZScopeSelection* Value) { FSelection->Assign(Value); }
    platform::TCursor MouseCursor() const { return FMouseCursor; }
    void SetMouseCursor(platform::TCursor Value) { FLock->Setter(FMouseCursor, Value); }
    bool IsDynamic() const { return FIsDynamic; }
    void SetIsDynamic(bool Value) { FIsDynamic = Value; }

    // ACursor goes: the link moves to another cursor or drops it.
    void CursorRemoved(TNZDisplayCursor* ACursor);
    // Cursors stored by index become cursors (and hear of the link).
    void ResolveCursors();

    void DefineProperties(platform::TFiler& Filer) override;
    platform::TColor GetLegendColor() override;
    bool DrawLegendSymbol(platform::TCanvas* ACanvas, int X, int Y) override;
    bool GetLegendVisible() override;
    bool GetIsHighlighted() override;
    void SetLegendHighlight(bool AValue) override;
    bool GetIsDragged() override;
    void Changed() override;

    void DrawPart(TNZDisplayDrawPart APart, platform::TCanvas* ACanvas, bool APrinting,
                  const platform::TRect& DispRect) override;
    // AVertical: the measurement line between horizontal cursors is hit;
    // AHorizontal: the one between vertical cursors.
    bool HitTest(bool& AVertical, bool& AHorizontal, const platform::TRect& DispRect, int X, int Y);
    void MoveTo(bool AHorizontal, bool AVertical, int X, int Y, const platform::TRect& DispRect);

private:
    struct Measure;
    bool Ready() const;
    bool Prepare(Measure& M, const platform::TRect& DispRect, bool AXMeasure, bool AHit) const;
    void DrawMeasure(platform::TCanvas* ACanvas, const Measure& M);
    void DrawHighlight(platform::TCanvas* ACanvas, const Measure& M);
    void DrawSelection(platform::TCanvas* ACanvas, const platform::TRect& DispRect);
    void SetCursor(TNZDisplayCursor*& AField, std::int32_t& AIndex, TNZDisplayCursor* ACursor);
    void ReadCursorIndex(platform::TReader& Reader, bool ABegin);

    TNZDisplayCursor* FBegin = nullptr;
    TNZDisplayCursor* FEnd = nullptr;
    std::int32_t FBeginIndex = -1;
    std::int32_t FEndIndex = -1;
    std::unique_ptr<TNZScopeMeasurementLine> FLine;
    std::unique_ptr<TNZScopeSelection> FSelection;
    bool FIsDynamic = false;
    platform::TCursor FMouseCursor = 0;
};

class TNZDisplayCursorLinks : public TNZSceneCollection {
    PLATFORM_CLASS(TNZDisplayCursorLinks, TNZSceneCollection)
public:
    TNZDisplayCursorLinks(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock);
    TNZDisplayCursorLink* Add() { return static_cast<TNZDisplayCursorLink*>(TNZSceneCollection::Add()); }
    TNZDisplayCursorLink* GetItem(int Index) const { return static_cast<TNZDisplayCursorLink*>(Items(Index)); }

    TNZPositionChangeEvent OnPositionChange;

protected:
    void NewItemCreated(platform::TCollectionItem* Item) override;
};
