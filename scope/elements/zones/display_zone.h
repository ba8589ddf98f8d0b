#pragma once
// Zones: regions of the plot given in axis values, either a polygon
// (TNZDisplayZone, the chart's Zones) or the ellipse inscribed in the
// rectangle of two corners (TNZDisplayEllipticZone, the chart's Ellipses).
// A zone is filled with its brush and outlined with its pen (draw part
// ddpBackground), repaints its linked channels inside itself (ddpForeground)
// and outlines itself again over the channels and cursors (ddpFeatures). It
// is highlighted while the mouse or the legend points at it.

#include <memory>
#include <vector>

#include "data/common/nz_display_brush.h"
#include "platform/graphics/pen.h"
#include "platform/graphics/region.h"
#include "scope/elements/channel_links/zone_channel_link.h"
#include "scope/elements/element_axes.h"

class TNZBasicDisplayZones;
class TNZDisplayItemHighlighting;

class TNZBasicDisplayZone : public TNZOptionalAxesCursorDisplayCollectionItem, public INZValueRegion {
    PLATFORM_CLASS(TNZBasicDisplayZone, TNZOptionalAxesCursorDisplayCollectionItem)
public:
    explicit TNZBasicDisplayZone(platform::TCollection* Collection);
    ~TNZBasicDisplayZone() override;
    void BeforeDestruction() override;

    TNZBasicDisplayZones* Zones() const;
    // The channels the zone repaints, marks and reads.
    TNZDisplayZoneChannelLinks* Channels() const { return FChannels.get(); }
    void SetChannels(TNZDisplayZoneChannelLinks* Value);
    platform::TPen* Pen() const { return FPen.get(); }
    void SetPen(platform::TPen* Value);
    TNZDisplayBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TNZDisplayBrush* Value);
    bool IsDynamic() const { return FIsDynamic; }
    void SetIsDynamic(bool Value) { FIsDynamic = Value; }

    void Assign(platform::TPersistent* ASource) override;
    bool GetIsHighlighted() override;
    void SetLegendHighlight(bool AValue) override;
    void Changed() override;

    // The distance in pixels from the mouse point to the outline; 10000.0
    // is far.
    virtual double ZoneHitTest(int X, int Y) = 0;
    // Whether a point in axis values lies inside.
    bool ContainsPoint(double AX, double AY) override = 0;

    void DrawPart(TNZDisplayDrawPart APart, platform::TCanvas* ACanvas, bool APrinting,
                  const platform::TRect& DispRect) override;

protected:
    // The pixel of a point in axis values (X the vertical coordinate in a
    // vertical display).
    platform::TPoint ValuePixel(double AX, double AY) const;
    // False: nothing to draw.
    virtual bool HasShape() const = 0;
    virtual void DrawShape(platform::TCanvas* ACanvas) = 0;
    virtual platform::TRegion ShapeRegion() = 0;
    // The linked channels repainted inside the zone.
    void DrawChannelHighlights(platform::TCanvas* ACanvas, bool APrinting, const platform::TRect& DispRect);

    std::unique_ptr<TNZDisplayZoneChannelLinks> FChannels;
    std::unique_ptr<platform::TPen> FPen;
    std::unique_ptr<TNZDisplayBrush> FBrush;
    bool FIsDynamic = false;
};

class TNZDisplayZonePoint : public TRQCollectionItem {
    PLATFORM_CLASS(TNZDisplayZonePoint, TRQCollectionItem)
public:
    explicit TNZDisplayZonePoint(platform::TCollection* Collection);
    double X() const { return FX; }
    void SetX(double Value);
    double Y() const { return FY; }
    void SetY(double Value);

private:
    void Redraw();
    double FX = 0;
    double FY = 0;
};

class TNZDisplayZonePoints : public TRQCollection {
    PLATFORM_CLASS(TNZDisplayZonePoints, TRQCollection)
public:
    explicit TNZDisplayZonePoints(TNZBasicDisplayZone* AZone);
    TNZDisplayZonePoint* GetItem(int Index) const { return static_cast<TNZDisplayZonePoint*>(Items(Index)); }
    TNZDisplayZonePoint* AddPoint(double AX, double AY);
    TNZBasicDisplayZone* Zone() const { return FZone; }

protected:
    void NotifyItemAdded(platform::TCollectionItem* Item) override;
    void NotifyItemRemoving(platform::TCollectionItem* Item) override;

private:
    TNZBasicDisplayZone* FZone;
};

class TNZDisplayZone : public TNZBasicDisplayZone {
    PLATFORM_CLASS(TNZDisplayZone, TNZBasicDisplayZone)
public:
    explicit TNZDisplayZone(platform::TCollection* Collection);
    ~TNZDisplayZone() override;
    void AfterConstruction() override;

    TNZDisplayZonePoints* Points() const { return FPoints.get(); }
    void SetPoints(TNZDisplayZonePoints* Value) { FPoints->Assign(Value); }

    bool DrawLegendSymbol(platform::TCanvas* ACanvas, int X, int Y) override;
    double ZoneHitTest(int X, int Y) override;
    bool ContainsPoint(double AX, double AY) override;

protected:
    bool HasShape() const override { return FPoints->Count() > 0; }
    void DrawShape(platform::TCanvas* ACanvas) override;
    platform::TRegion ShapeRegion() override;

private:
    std::vector<platform::TPoint> Pixels() const;
    std::unique_ptr<TNZDisplayZonePoints> FPoints;
};

class TNZDisplayEllipticZone : public TNZBasicDisplayZone {
    PLATFORM_CLASS(TNZDisplayEllipticZone, TNZBasicDisplayZone)
public:
    explicit TNZDisplayEllipticZone(platform::TCollection* Collection);
    ~TNZDisplayEllipticZone() override;
    void AfterConstruction() override;

    TNZDisplayElementPosition* Point1() const { return FPoint1.get(); }
    void SetPoint1(TNZDisplayElementPosition* Value) { FPoint1->Assign(Value); }
    TNZDisplayElementPosition* Point2() const { return FPoint2.get(); }
    void SetPoint2(TNZDisplayElementPosition* Value) { FPoint2->Assign(Value); }

    bool DrawLegendSymbol(platform::TCanvas* ACanvas, int X, int Y) override;
    double ZoneHitTest(int X, int Y) override;
    // Corners sharing an X or a Y value make an ellipse without inside.
    bool ContainsPoint(double AX, double AY) override;

protected:
    bool HasShape() const override { return true; }
    void DrawShape(platform::TCanvas* ACanvas) override;
    platform::TRegion ShapeRegion() override;

private:
    // The corners' pixel rectangle as given (not ordered).
    platform::TRect PixelRect() const;
    std::unique_ptr<TNZDisplayElementPosition> FPoint1, FPoint2;
};

class TNZBasicDisplayZones : public TNZSceneCollection {
    PLATFORM_CLASS(TNZBasicDisplayZones, TNZSceneCollection)
public:
    TNZBasicDisplayZones(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock, platform::TClass AItemClass,
                         TNZDisplayItemHighlighting* AHighlighting);

    TNZDisplayItemHighlighting* Highlighting() const { return FHighlighting; }
    TNZBasicDisplayZone* GetZone(int Index) const { return static_cast<TNZBasicDisplayZone*>(Items(Index)); }
    // The zone nearest to the mouse, the later of equally near ones; true
    // when it lies closer than 3 pixels.
    bool FindZoneAt(int X, int Y, int& AIndex) const;

protected:
    void NewItemCreated(platform::TCollectionItem* Item) override;

private:
    TNZDisplayItemHighlighting* FHighlighting;
};

class TNZDisplayZones : public TNZBasicDisplayZones {
    PLATFORM_CLASS(TNZDisplayZones, TNZBasicDisplayZones)
public:
    TNZDisplayZones(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock,
                    TNZDisplayItemHighlighting* AHighlighting);
    TNZDisplayZone* Add() { return static_cast<TNZDisplayZone*>(TNZBasicDisplayZones::Add()); }
    TNZDisplayZone* GetItem(int Index) const { return static_cast<TNZDisplayZone*>(Items(Index)); }
};

class TNZDisplayEllipticZones : public TNZBasicDisplayZones {
    PLATFORM_CLASS(TNZDisplayEllipticZones, TNZBasicDisplayZones)
public:
    TNZDisplayEllipticZones(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock,
                            TNZDisplayItemHighlighting* AHighlighting);
    TNZDisplayEllipticZone* Add() { return static_cast<TNZDisplayEllipticZone*>(TNZBasicDisplayZones::Add()); }
    TNZDisplayEllipticZone* GetItem(int Index) const { return static_cast<TNZDisplayEllipticZone*>(Items(Index)); }
};
