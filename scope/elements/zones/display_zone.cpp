/*
 * Draws and hit-tests plot regions that are held in axis values, as polygons or ellipses. The base
 * zone handles pens, highlighting and the clipped repainting of channels, and asks its subclasses
 * for the shape, the clip region and the distance to the mouse. Corners are converted to pixels
 * whenever they are needed, while the inside test works on the axis values themselves. The
 * collections find the zone at the mouse, and the data view keeps plain pointers to highlighted
 * zones, which a zone must withdraw before it dies.
 */
#include "scope/elements/zones/display_zone.h"

#include <algorithm>
#include <cmath>

#include "platform/classes/typinfo.h"
#include "scope/axes/display_axis.h"
#include "scope/base/least_used.h"
#include "scope/base/scope_math.h"
#include "scope/channels/display_channel.h"
#include "scope/display/display_host.h"
#include "scope/display/highlighting.h"
#include "scope/elements/element_chart.h"
#include "scope/views/data_view.h"

using namespace platform;

namespace {

// Pixel distance that stands for no hit. It has to stay above the 3.0 limit in FindZoneAt, so that
// an invisible or empty zone is not found.
constexpr double kFar = 10000.0;

} // namespace

const TClassInfo& TNZBasicDisplayZone::StaticClassInfo()
{
    using C = TNZBasicDisplayZone;
    static const TClassInfo& info = PublishMouseEvents(TClassBuilder<C>("TNZBasicDisplayZone")
                                                           .Property("Channels", &C::Channels, &C::SetChannels)
                                                           .Property("Brush", &C::Brush, &C::SetBrush)
                                                           .Property("Pen", &C::Pen, &C::SetPen)
                                                           .Property("MouseCursor", &C::MouseCursor, &C::SetMouseCursor)
                                                           .Default(crHandPoint))
                                        .Build();
    return info;
}

TNZBasicDisplayZone::TNZBasicDisplayZone(TCollection* Collection)
    : TNZOptionalAxesCursorDisplayCollectionItem(Collection),
      FChannels(std::make_unique<TNZDisplayZoneChannelLinks>(this, FOwner)),
      FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TNZDisplayBrush>())
{
    // The defaults are set before the handlers are attached below, so they do not call Changed on
    // a zone still being built.
    FBrush->SetStyle(bsClear);
    FBrush->SetColor(clGray);
    FPen->OnChange = [this](TObject*) { Changed(); };
    FBrush->OnChange = [this](TObject*) { Changed(); };
}

TNZBasicDisplayZone::~TNZBasicDisplayZone()
{
    // The handlers capture this, and the pen and brush outlive this body. Without detaching them,
    // a late change would call Changed on a partly destroyed zone.
    FPen->OnChange = {};
    FBrush->OnChange = {};
    if (TNZScopeDataView* view = DataView()) {
        // SetLegendHighlight dereferences this pointer to compare collections, so it must not be
        // left pointing at a destroyed zone.
        if (view->FExtHighlightZone == this) view->FExtHighlightZone = nullptr;
        view->Forget(this);
    }
}

void TNZBasicDisplayZone::BeforeDestruction()
{
    // The links leave their channels while the zone is still whole.
    FChannels->Clear();
    inherited::BeforeDestruction();
}

void TNZBasicDisplayZone::SetChannels(TNZDisplayZoneChannelLinks* Value)
{
    {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        FChannels->Assign(Value);
    }
    if (FOwner) FOwner->InvalidateRefresh();
}

TNZBasicDisplayZones* TNZBasicDisplayZone::Zones() const { return dynamic_cast<TNZBasicDisplayZones*>(Collection()); }

void TNZBasicDisplayZone::SetPen(TPen* Value)
{
    FPen->Assign(Value);
    TNZOptionalAxesCursorDisplayCollectionItem::Changed();
}

void TNZBasicDisplayZone::SetBrush(TNZDisplayBrush* Value)
{
    FBrush->Assign(Value);
    TNZOptionalAxesCursorDisplayCollectionItem::Changed();
}

void TNZBasicDisplayZone::Assign(TPersistent* ASource)
{
    inherited::Assign(ASource);
    // FIsDynamic is not among the properties registered for this class, so it is copied by hand. A
    // source of another type leaves it unchanged.
    if (auto* zone = dynamic_cast<TNZBasicDisplayZone*>(ASource)) FIsDynamic = zone->FIsDynamic;
}

bool TNZBasicDisplayZone::GetIsHighlighted()
{
    const TNZScopeDataView* view = DataView();
    const TNZBasicDisplayZones* zones = Zones();
    if (!view || !zones) return false;
    return (view->FHighlightedItem == this || view->FExtHighlightZone == this) &&
           zones->Highlighting()->HiglightLegendButton();
}

void TNZBasicDisplayZone::SetLegendHighlight(bool AValue)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    TNZScopeDataView* view = DataView();
    if (!view) return;
    // Zones and ellipses share the field: a legend group without a hit
    // clears it only when it holds one of its own collection's items.
    if (!AValue) {
        if (view->FExtHighlightZone && view->FExtHighlightZone->Collection() == Collection())
            view->FExtHighlightZone = nullptr;
    } else if (Zones() && Zones()->Highlighting()->HiglightFromLegend())
        view->FExtHighlightZone = this;
}

void TNZBasicDisplayZone::Changed()
{
    inherited::Changed();
    if (FOwner) FOwner->Recalculate();
}

// Scales each value on its own axis and swaps the results only afterwards. With x = 120 and y = 40
// the pixel is (120, 40) in a horizontal display and (40, 120) in a vertical one.
TPoint TNZBasicDisplayZone::ValuePixel(double AX, double AY) const
{
    const int x = EffectiveXAxis()->ScaleToPixel(AX);
    const int y = EffectiveYAxis()->ScaleToPixel(AY);
    return FOwner->GetIsVertical() ? TPoint{y, x} : TPoint{x, y};
}

void TNZBasicDisplayZone::DrawPart(TNZDisplayDrawPart APart, TCanvas* ACanvas, bool APrinting, const TRect& DispRect)
{
    if (!Visible() || !HasShape()) return;
    if (APart == ddpBackground || APart == ddpFeatures) {
        // Only the background pass fills. The features pass runs over the channels, which a filled
        // shape would cover, so it uses a clear brush.
        if (APart == ddpBackground)
            ACanvas->SetBrush(FBrush.get());
        else
            ACanvas->Brush()->SetStyle(bsClear);
        const TNZScopeDataView* view = DataView();
        // A zone picked through the legend takes precedence over the item under the mouse, so at
        // most one zone of a view passes the test below.
        const TObject* highlighted =
            view->FExtHighlightZone ? static_cast<const TObject*>(view->FExtHighlightZone) : view->FHighlightedItem;
        if (highlighted == this && Zones()) {
            // The highlight is a 3 pixel outline drawn first. The zone's own pen then goes over
            // it, so a thinner pen leaves a coloured rim visible.
            ACanvas->Pen()->SetStyle(psSolid);
            ACanvas->Pen()->SetWidth(3);
            ACanvas->Pen()->SetColor(Zones()->Highlighting()->Color());
            DrawShape(ACanvas);
        }
        ACanvas->SetPen(FPen.get());
        DrawShape(ACanvas);
        return;
    }
    if (APart == ddpForeground) DrawChannelHighlights(ACanvas, APrinting, DispRect);
}

// Paints the linked channels again in their highlight colours, with the canvas clipped to the zone
// so that the change of colour stops at its outline. An existing clip is narrowed, not replaced.
void TNZBasicDisplayZone::DrawChannelHighlights(TCanvas* ACanvas, bool APrinting, const TRect& DispRect)
{
    if (FChannels->Count() == 0) return;
    TRegion previous;
    const bool clipped = ACanvas->GetClipRgn(previous);
    const TRegion shape = ShapeRegion();
    const TRegion clip = clipped ? TRegion::Combine(shape, previous, TRegionCombine::And) : shape;
    ACanvas->SelectClipRgn(&clip);
    for (int i = 0; i < FChannels->Count(); ++i) {
        TNZDisplayZoneChannelLink* link = FChannels->GetItem(i);
        TNZDisplayChannel* channel = link->Channel();
        if (!channel || !channel->Visible() || !link->Highlighting()->Enabled()) continue;
        // The zone was placed with its own X axis. On another X axis the same pixels stand for
        // different values, so such channels are skipped.
        if (channel->GetXAxis() != EffectiveXAxis()) continue;
        channel->PaintChannel(ACanvas, link->Highlighting()->Color(), APrinting, DispRect);
    }
    // Restores the caller's clip, or removes clipping if there was none. Links that do not apply
    // use continue, not return, so that this line is still reached.
    ACanvas->SelectClipRgn(clipped ? &previous : nullptr);
}

const TClassInfo& TNZDisplayZonePoint::StaticClassInfo()
{
    using C = TNZDisplayZonePoint;
    static const TClassInfo& info =
        TClassBuilder<C>("TNZDisplayZonePoint").Property("X", &C::X, &C::SetX).Property("Y", &C::Y, &C::SetY).Build();
    return info;
}

TNZDisplayZonePoint::TNZDisplayZonePoint(TCollection* Collection) : TRQCollectionItem(Collection) {}

void TNZDisplayZonePoint::Redraw()
{
    if (auto* points = dynamic_cast<TNZDisplayZonePoints*>(Collection()))
        if (INZDisplayHost* display = points->Zone()->Display()) display->InvalidateRefresh();
}

void TNZDisplayZonePoint::SetX(double Value)
{
    FLock->Setter(FX, Value, [this] { Redraw(); });
}

void TNZDisplayZonePoint::SetY(double Value)
{
    FLock->Setter(FY, Value, [this] { Redraw(); });
}

const TClassInfo& TNZDisplayZonePoints::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayZonePoints>("TNZDisplayZonePoints").Build();
    return info;
}

TNZDisplayZonePoints::TNZDisplayZonePoints(TNZBasicDisplayZone* AZone)
    : TRQCollection(AZone, &TNZDisplayZonePoint::StaticClassInfo()), FZone(AZone)
{}

// The point joins the collection before it gets its coordinates, because Redraw finds the display
// through that collection.
TNZDisplayZonePoint* TNZDisplayZonePoints::AddPoint(double AX, double AY)
{
    auto* point = static_cast<TNZDisplayZonePoint*>(Add());
    point->SetX(AX);
    point->SetY(AY);
    return point;
}

void TNZDisplayZonePoints::NotifyItemAdded(TCollectionItem* Item)
{
    TRQCollection::NotifyItemAdded(Item);
    if (INZDisplayHost* display = FZone->Display()) display->InvalidateRefresh();
}

void TNZDisplayZonePoints::NotifyItemRemoving(TCollectionItem* Item)
{
    TRQCollection::NotifyItemRemoving(Item);
    if (INZDisplayHost* display = FZone->Display()) display->InvalidateRefresh();
}

const TClassInfo& TNZDisplayZone::StaticClassInfo()
{
    using C = TNZDisplayZone;
    static const TClassInfo& info =
        TClassBuilder<C>("TNZDisplayZone").Property("Points", &C::Points, &C::SetPoints).Build();
    return info;
}

TNZDisplayZone::TNZDisplayZone(TCollection* Collection)
    : TNZBasicDisplayZone(Collection), FPoints(std::make_unique<TNZDisplayZonePoints>(this))
{}

TNZDisplayZone::~TNZDisplayZone() = default;

void TNZDisplayZone::AfterConstruction()
{
    inherited::AfterConstruction();
    if (Collection()) SetName("Zone" + std::to_string(Collection()->Count()));
}

std::vector<TPoint> TNZDisplayZone::Pixels() const
{
    std::vector<TPoint> pixels;
    for (int i = 0; i < FPoints->Count(); ++i)
        pixels.push_back(ValuePixel(FPoints->GetItem(i)->X(), FPoints->GetItem(i)->Y()));
    return pixels;
}

void TNZDisplayZone::DrawShape(TCanvas* ACanvas) { ACanvas->Polygon(Pixels()); }

// The alternate fill rule agrees with the parity count in ContainsPoint: the middle of a
// five-pointed star drawn in one stroke is outside for both.
TRegion TNZDisplayZone::ShapeRegion() { return TRegion::Polygon(Pixels(), TPolyFillMode::Alternate); }

bool TNZDisplayZone::DrawLegendSymbol(TCanvas* ACanvas, int X, int Y)
{
    ACanvas->SetBrush(FBrush.get());
    ACanvas->SetPen(FPen.get());
    ACanvas->Rectangle(X, Y - 4, X + 13, Y + 5);
    return true;
}

double TNZDisplayZone::ZoneHitTest(int X, int Y)
{
    if (!Visible() || FPoints->Count() == 0) return kFar;
    const std::vector<TPoint> p = Pixels();
    if (p.size() == 1) return std::abs(X - p[0].X) < 3 && std::abs(Y - p[0].Y) < 3 ? 0.0 : kFar;
    const TPoint mouse{X, Y};
    auto edge = [&](const TPoint& a, const TPoint& b) {
        // Cheap rejection: if both ends lie more than 3 pixels off on the same side, the whole
        // segment does too. With X = 10 and ends at 4 and 6 the gaps are 6 and 4, so no distance
        // is computed. The margin must not fall below the limit in FindZoneAt.
        if ((X - a.X > 3 && X - b.X > 3) || (a.X - X > 3 && b.X - X > 3) || (Y - a.Y > 3 && Y - b.Y > 3) ||
            (a.Y - Y > 3 && b.Y - Y > 3))
            return kFar;
        TPoint nearest;
        double fraction = 0;
        const double d = DistanceToSegment(mouse, a, b, nearest, fraction);
        return std::isfinite(d) ? d : kFar;
    };
    double best = kFar;
    for (std::size_t i = 1; i < p.size(); ++i)
        best = std::min(best, edge(p[i - 1], p[i]));
    return std::min(best, edge(p.back(), p.front()));
}

// Counts the edges that lie to the left of the point at height AY; an odd count means inside. For
// the square (0,0), (4,0), (4,4), (0,4) and the point (2,2), only the side at x = 0 counts, so the
// point is inside. Without points the result is false.
bool TNZDisplayZone::ContainsPoint(double AX, double AY)
{
    const int n = FPoints->Count();
    bool inside = false;
    for (int i = 0, c = n - 1; i < n; c = i++) {
        const double xi = FPoints->GetItem(i)->X(), yi = FPoints->GetItem(i)->Y();
        const double xc = FPoints->GetItem(c)->X(), yc = FPoints->GetItem(c)->Y();
        // An edge includes its end with the larger Y but not the other, so an outline passing
        // through a corner at height AY counts once. Horizontal edges fail both tests, which keeps
        // the divisor below from being zero.
        if ((yi < AY && AY <= yc) || (yc < AY && AY <= yi)) {
            const double crossing = (AY - yi) / (yc - yi) * (xc - xi) + xi;
            if (crossing < AX) inside = !inside;
        }
    }
    return inside;
}

const TClassInfo& TNZDisplayEllipticZone::StaticClassInfo()
{
    using C = TNZDisplayEllipticZone;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayEllipticZone")
                                        .Property("Point1", &C::Point1, &C::SetPoint1)
                                        .Property("Point2", &C::Point2, &C::SetPoint2)
                                        .Build();
    return info;
}

TNZDisplayEllipticZone::TNZDisplayEllipticZone(TCollection* Collection)
    : TNZBasicDisplayZone(Collection),
      FPoint1(std::make_unique<TNZDisplayElementPosition>(this)),
      FPoint2(std::make_unique<TNZDisplayElementPosition>(this))
{}

TNZDisplayEllipticZone::~TNZDisplayEllipticZone() = default;

void TNZDisplayEllipticZone::AfterConstruction()
{
    inherited::AfterConstruction();
    if (Collection()) SetName("Ellipse" + std::to_string(Collection()->Count()));
}

TRect TNZDisplayEllipticZone::PixelRect() const
{
    const TPoint a = ValuePixel(FPoint1->X(), FPoint1->Y());
    const TPoint b = ValuePixel(FPoint2->X(), FPoint2->Y());
    return {a.X, a.Y, b.X, b.Y};
}

void TNZDisplayEllipticZone::DrawShape(TCanvas* ACanvas) { ACanvas->Ellipse(PixelRect()); }

// The corners may come in any order, so the rectangle is put in order first: (100, 20) and (40,
// 80) become 40, 20, 100, 80.
TRegion TNZDisplayEllipticZone::ShapeRegion() { return TRegion::Ellipse(NormalizeRect(PixelRect())); }

bool TNZDisplayEllipticZone::DrawLegendSymbol(TCanvas* ACanvas, int X, int Y)
{
    ACanvas->SetBrush(FBrush.get());
    ACanvas->SetPen(FPen.get());
    ACanvas->Ellipse(X, Y - 4, X + 13, Y + 5);
    return true;
}

double TNZDisplayEllipticZone::ZoneHitTest(int X, int Y)
{
    if (!Visible()) return kFar;
    return DistanceToEllipse({X, Y}, NormalizeRect(PixelRect()));
}

bool TNZDisplayEllipticZone::ContainsPoint(double AX, double AY)
{
    const double x1 = FPoint1->X(), x2 = FPoint2->X(), y1 = FPoint1->Y(), y2 = FPoint2->Y();
    if (x1 == x2 || y1 == y2) return false;
    // Maps the ellipse to the unit circle. For corners (0,0) and (4,2) the point (3,1) gives u =
    // 0.5 and v = 0, sum 0.25, inside; the corner (4,2) gives 1 + 1 = 2, outside. Swapping corners
    // only changes signs, which squaring removes.
    const double u = (AX - (x1 + x2) / 2) / ((x2 - x1) / 2);
    const double v = (AY - (y1 + y2) / 2) / ((y2 - y1) / 2);
    return u * u + v * v <= 1;
}

const TClassInfo& TNZBasicDisplayZones::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZBasicDisplayZones>("TNZBasicDisplayZones").Build();
    return info;
}

// The highlighting object is kept as a plain pointer that this class does not delete. Zones read
// it while drawing, so it must outlive their use of it.
TNZBasicDisplayZones::TNZBasicDisplayZones(TComponent* AOwner, const Ref<IRQLock>& ALock, TClass AItemClass,
                                           TNZDisplayItemHighlighting* AHighlighting)
    : TNZSceneCollection(AOwner, ALock, AItemClass), FHighlighting(AHighlighting)
{}

void TNZBasicDisplayZones::NewItemCreated(TCollectionItem* Item)
{
    TNZSceneCollection::NewItemCreated(Item);
    auto* zone = dynamic_cast<TNZBasicDisplayZone*>(Item);
    if (!zone) return;
    // The callback tells LeastUsedColor how many zones in this collection already have a pen of
    // colour c.
    zone->Pen()->SetColor(LeastUsedColor(kNZZonePalette, [this](TColor c) {
        int n = 0;
        for (int i = 0; i < Count(); ++i)
            if (auto* z = dynamic_cast<TNZBasicDisplayZone*>(Items(i)); z && z->Pen()->Color() == c) ++n;
        return n;
    }));
    if (FOwner) FOwner->Recalculate();
}

bool TNZBasicDisplayZones::FindZoneAt(int X, int Y, int& AIndex) const
{
    AIndex = 0;
    if (Count() == 0) return false;
    AIndex = Count() - 1;
    double best = GetZone(AIndex)->ZoneHitTest(X, Y);
    // Runs from the last zone down and accepts only a strictly smaller distance; a distance of 0
    // cannot be beaten and ends the search. Distances 2.0, 1.0 and 1.0 for zones 0 to 2 give index
    // 2.
    for (int i = Count() - 2; i >= 0 && best != 0; --i) {
        const double d = GetZone(i)->ZoneHitTest(X, Y);
        if (d < best) {
            best = d;
            AIndex = i;
        }
    }
    // AIndex holds the nearest zone even when the result is false, so it means a hit only together
    // with true.
    return best < 3.0;
}

const TClassInfo& TNZDisplayZones::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayZones>("TNZDisplayZones").Build();
    return info;
}

// The item class passed here is what makes the static casts in Add and GetItem valid.
TNZDisplayZones::TNZDisplayZones(TComponent* AOwner, const Ref<IRQLock>& ALock,
                                 TNZDisplayItemHighlighting* AHighlighting)
    : TNZBasicDisplayZones(AOwner, ALock, &TNZDisplayZone::StaticClassInfo(), AHighlighting)
{}

const TClassInfo& TNZDisplayEllipticZones::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayEllipticZones>("TNZDisplayEllipticZones").Build();
    return info;
}

// Fixes the item class in the same way, so this collection's casts to the elliptic type hold.
TNZDisplayEllipticZones::TNZDisplayEllipticZones(TComponent* AOwner, const Ref<IRQLock>& ALock,
                                                 TNZDisplayItemHighlighting* AHighlighting)
    : TNZBasicDisplayZones(AOwner, ALock, &TNZDisplayEllipticZone::StaticClassInfo(), AHighlighting)
{}
