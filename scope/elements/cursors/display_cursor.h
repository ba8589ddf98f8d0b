#pragma once
// Cursors: draggable measuring lines of the plot, a vertical line at an X
// value, a horizontal line at a Y value, or both. The display draws them
// after the channels and labels; the data view hit-tests them, previews a
// drag and moves them on release; cursor links measure between two of them.
//
// Handlers of OnPositionChange receive the previous position as OldPosition
// and the new one as NewPosition. A released drag stores the value its
// preview showed, snapped against the cursor's own axes.

#include <memory>

#include "scope/base/association_lists.h"
#include "scope/elements/cursors/cursor_channel_link.h"
#include "scope/elements/element_axes.h"

enum TNZDisplayCursorKind { ckVertical, ckHorizontal, ckBoth };
PLATFORM_ENUM(TNZDisplayCursorKind, "ckVertical", "ckHorizontal", "ckBoth")

using TNZPositionChangeEvent = platform::TEvent<platform::TObject*, int, const TNZRealPoint&, const TNZRealPoint&>;

class TNZDisplayCursor;
class TNZDisplayCursors;
class TNZDisplayAxis;

// Snaps AValue to a sample of a channel on AAxis when the axis asks for it.
void SnapCursorValue(TNZDisplayAxis* AAxis, double& AValue);

class TNZDisplayCursorPosition : public TRQPersistent {
    PLATFORM_CLASS(TNZDisplayCursorPosition, TRQPersistent)
public:
    explicit TNZDisplayCursorPosition(TNZDisplayCursor* AOwner);

    // At run time clamped to the full data range of the cursor's X axis.
    double X() const;
    void SetX(double Value) { FLock->Setter(FX, Value); }
    double Y() const { return FY; }
    // Snapped to a sample of the cursor's Y axis.
    void SetY(double Value);
    double StoredX() const { return FX; }

protected:
    void PropertyChanged() override;

private:
    TNZDisplayCursor* FOwner;
    double FX = 0;
    double FY = 0;
};

// The mouse cursors shown over a cursor's lines.
class TNZDisplayCursorMouseCursor : public TRQPersistent {
    PLATFORM_CLASS(TNZDisplayCursorMouseCursor, TRQPersistent)
public:
    using TRQPersistent::TRQPersistent;
    platform::TCursor Horizontal() const { return FHorizontal; }
    void SetHorizontal(platform::TCursor Value) { FLock->Setter(FHorizontal, Value); }
    platform::TCursor Vertical() const { return FVertical; }
    void SetVertical(platform::TCursor Value) { FLock->Setter(FVertical, Value); }
    platform::TCursor Both() const { return FBoth; }
    void SetBoth(platform::TCursor Value) { FLock->Setter(FBoth, Value); }

private:
    platform::TCursor FHorizontal = 0, FVertical = 0, FBoth = 0;
};

class TNZDisplayCursor : public TNZOptionalAxesDisplayCollectionItem {
    PLATFORM_CLASS(TNZDisplayCursor, TNZOptionalAxesDisplayCollectionItem)
public:
    explicit TNZDisplayCursor(platform::TCollection* Collection);
    ~TNZDisplayCursor() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TNZDisplayCursorPosition* Position() const { return FPosition.get(); }
    void SetPosition(TNZDisplayCursorPosition* Value) { FPosition->Assign(Value); }
    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor Value);
    bool CanDrag() const { return FCanDrag; }
    void SetCanDrag(bool Value);
    // The channels whose crossings the cursor marks.
    TNZDisplayCursorChannelLinks* Channels() const { return FChannels.get(); }
    void SetChannels(TNZDisplayCursorChannelLinks* Value);
    TNZDisplayCursorMouseCursor* MouseCursors() const { return FMouseCursors.get(); }
    void SetMouseCursors(TNZDisplayCursorMouseCursor* Value) { FMouseCursors->Assign(Value); }
    TNZDisplayCursorKind Kind() const { return FKind; }
    void SetKind(TNZDisplayCursorKind Value);
    bool IsDynamic() const { return FIsDynamic; }
    void SetIsDynamic(bool Value) { FIsDynamic = Value; }
    TNZDisplayCursors* Cursors() const;

    platform::TColor GetLegendColor() override { return FColor; }
    bool GetIsHighlighted() override;
    void SetLegendHighlight(bool AValue) override;
    bool GetIsDragged() override;
    void Changed() override;

    void Draw(platform::TCanvas* ACanvas, const platform::TRect& DispRect, bool APrinting) override;
    bool HitTest(bool& AVertical, bool& AHorizontal, const platform::TRect& DispRect, int X, int Y);
    void MoveTo(bool AHorizontal, bool AVertical, const platform::TRect& DispRect, int X, int Y);

    // The cursor links that begin or end at this cursor.
    TNZDisplayCursorLinkList& Links() { return FLinks; }
    void AttachLink(TNZDisplayCursorLink* ALink) { FLinks.Add(ALink); }
    void DetachLink(TNZDisplayCursorLink* ALink) { FLinks.Remove(ALink); }
    void ResolveLinks();

    // The pixel of the X line (AXLine, along the X axis's direction) or of
    // the Y line, clamped into the plot when the cursors stay in view
    // (AClamped then tells whether it was); AHit: the hit tests' range.
    int LinePixel(const TNZElementMapping& M, bool AXLine, bool AHit, bool& AClamped) const;
    // The value of the X axis (AXLine) or the Y axis at a mouse point,
    // snapped as the cursor's axis snaps: what a drag preview shows and a
    // release stores.
    double ValueAt(const platform::TRect& DispRect, bool AXLine, const platform::TPoint& AMouse) const;

private:
    bool IsHovered() const;
    void DrawLine(platform::TCanvas* ACanvas, const TNZElementMapping& M, bool AXLine, int APixel) const;
    void DrawHighlight(platform::TCanvas* ACanvas, const TNZElementMapping& M, bool AXLine);
    void DrawPreview(platform::TCanvas* ACanvas, const TNZElementMapping& M, bool AXLine);
    // The marks where the line at (AX, AY) crosses the linked channels.
    void DrawCrossings(platform::TCanvas* ACanvas, const TNZElementMapping& M, bool AXLine, double AX, double AY,
                       bool ATrail);

    std::unique_ptr<TNZDisplayCursorPosition> FPosition;
    platform::TColor FColor = 0;
    bool FCanDrag = true;
    std::unique_ptr<TNZDisplayCursorMouseCursor> FMouseCursors;
    std::unique_ptr<TNZDisplayCursorChannelLinks> FChannels;
    TNZDisplayCursorKind FKind = ckVertical;
    bool FIsDynamic = false;
    TNZDisplayCursorLinkList FLinks;
};

class TNZDisplayCursors : public TNZSceneCollection {
    PLATFORM_CLASS(TNZDisplayCursors, TNZSceneCollection)
public:
    TNZDisplayCursors(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock);
    TNZDisplayCursor* Add() { return static_cast<TNZDisplayCursor*>(TNZSceneCollection::Add()); }
    TNZDisplayCursor* GetItem(int Index) const { return static_cast<TNZDisplayCursor*>(Items(Index)); }

    TNZPositionChangeEvent OnPositionChange;

protected:
    void NewItemCreated(platform::TCollectionItem* Item) override;
};
