/*
 * Holds how sample points are marked: visibility, shape, size and colours, with a brush and pen it
 * owns. Simple values change under the control's lock, and changes to the shape, brush or pen ask
 * the scope for a refresh. Edits made directly on the brush or pen arrive through their OnChange
 * handlers and end in the same request. The scope is only referenced and must outlive this object.
 */
#include "scope/channels/scope_points.h"

#include "platform/classes/filer.h"
#include "scope/display/display_host.h"

using namespace platform;

const TClassInfo& TNZScopePoints::StaticClassInfo()
{
    using C = TNZScopePoints;
    static const TClassInfo& info = TClassBuilder<C>("TNZScopePoints")
                                        .Property("Visible", &C::Visible, &C::SetVisibleProperty)
                                        .Property("Shape", &C::Shape, &C::SetShape)
                                        .Property("Size", &C::Size, &C::SetSize)
                                        .Default(3)
                                        .Property("UseChannelColor", &C::UseChannelColor, &C::SetUseChannelColor)
                                        .Default(true)
                                        .Property("Brush", &C::Brush, &C::SetBrush)
                                        .Property("Pen", &C::Pen, &C::SetPen)
                                        .Build();
    return info;
}

TNZScopePoints::TNZScopePoints(INZDisplayHost* AScope)
    : TRQPersistent(AScope->Control(), AScope->Control()->Lock()),
      FScope(AScope),
      FBrush(std::make_unique<TNZDisplayBrush>()),
      FPen(std::make_unique<TNZDisplayPen>())
{
    // Set before the handlers are attached, so construction itself requests no refresh.
    FBrush->SetColor(clRed);
    FPen->SetColor(clRed);
    FBrush->OnChange = [this](TObject* Sender) { StyleChanged(Sender); };
    FPen->OnChange = [this](TObject* Sender) { StyleChanged(Sender); };
}

TNZScopePoints::~TNZScopePoints()
{
    // The handlers capture this object, so they are detached before its members are destroyed.
    FBrush->OnChange = nullptr;
    FPen->OnChange = nullptr;
}

void TNZScopePoints::SetVisible(bool AValue) { FLock->Setter(FVisible, AValue); }

void TNZScopePoints::SetShape(TNZScopePointsShape Value)
{
    {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        // An unchanged shape or a refused lock requests no refresh; otherwise the request follows
        // once the lock is released.
        if (!RQSectionHeld(section) || Value == FShape) return;
        FShape = Value;
    }
    FScope->InvalidateRefresh();
}

// A size of 0 is raised to 1, so the stored size is at least 1 after any call.
void TNZScopePoints::SetSize(std::uint32_t Value) { FLock->Setter(FSize, Value == 0 ? 1u : Value); }

void TNZScopePoints::SetUseChannelColor(bool Value) { FLock->Setter(FUseChannelColor, Value); }

void TNZScopePoints::SetBrush(TNZDisplayBrush* Value)
{
    // Copies the settings into the owned brush; the caller keeps Value, and pointers to the owned
    // brush stay valid.
    FBrush->Assign(Value);
    FScope->InvalidateRefresh();
}

void TNZScopePoints::SetPen(TNZDisplayPen* Value)
{
    FPen->Assign(Value);
    FScope->InvalidateRefresh();
}

void TNZScopePoints::PropertyChanged() { FScope->InvalidateRefresh(); }

void TNZScopePoints::StyleChanged(TObject*) { FScope->InvalidateRefresh(); }

void TNZScopePoints::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    // With no writer and a false last argument, Color is accepted when reading a stream but never
    // written to one.
    Filer.DefineProperty(
        "Color",
        [this](TReader& Reader) {
            TColor color = 0;
            // The stored colour may be an identifier or a plain integer. An unknown identifier
            // returns early, leaving pen and brush as they were.
            if (Reader.NextValue() == vaIdent) {
                if (!IdentToColor(Reader.ReadIdent(), color)) return;
            } else {
                color = Reader.ReadInteger();
            }
            // The single colour goes to both outline and fill.
            FPen->SetColor(color);
            FBrush->SetColor(color);
        },
        nullptr, false);
}
