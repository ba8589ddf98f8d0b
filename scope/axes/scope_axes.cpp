#include "scope/axes/scope_axes.h"

#include "platform/classes/typinfo.h"
#include "scope/core/data_display.h"
#include "scope/core/scope_math.h"

using namespace platform;

const TClassInfo& TNZScopeAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeAxis>("TNZScopeAxis")
                                        .Property("ScaleMode", &TNZScopeAxis::GetScaleMode, &TNZScopeAxis::SetScaleMode)
                                        .Default(smLinear)
                                        .Build();
    return info;
}

void TNZScopeAxis::SetScaleMode(TNZScaleMode Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (Value == FScaleMode) return;
    FScaleMode = Value;
    StepChanged();
}

double TNZScopeAxis::GetScaleRange(bool ALog) const
{
    auto* self = const_cast<TNZScopeAxis*>(this);
    const double zmin = self->TickZoomedMin();
    const double zmax = self->TickZoomedMax();
    return ALog ? SLog(zmax) - SLog(zmin) : zmax - zmin;
}

void TNZScopeAxis::IntZoomTo(double AMin, double AMax, TNZZoomOperation, bool)
{
    FZoomMin = AMin;
    FZoomMax = AMax;
    ClampZoom();
    FZoomed = true;
    FValidStep = false;
    InvalidateCachedValues(false);
    FDisplay->Recalculate();
}

const TClassInfo& TNZScopeXAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeXAxis>("TNZScopeXAxis").Build();
    return info;
}

TNZScopeXAxis::TNZScopeXAxis(TNZDataDisplay* ADisplay) : TNZScopeAxis(ADisplay, true)
{
    FAlign = vaBottom;
}

bool TNZScopeXAxis::GetIsVerticalAxis() const
{
    return FDisplay->GetIsVertical();
}

bool TNZScopeXAxis::GetPixelReversed() const
{
    return FReversed != FDisplay->GetIsVertical();
}

int TNZScopeXAxis::GetLabelsWidth() const
{
    TCanvas* canvas = FDisplay->GetDrawCanvas();
    canvas->SetFont(GetFont());
    return canvas->TextWidth("-0.000") + 8;
}

double TNZScopeXAxis::CalculateStep()
{
    if (FMajorTicks.Mode() != mtmAuto) return AdjustStep(FMajorTicks.Mode(), false, FMajorTicks.Step());
    const double step = CalculateAutoStep();
    FValidStep = true;
    return step;
}

const TClassInfo& TNZScopeYAxis::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZScopeYAxis>("TNZScopeYAxis")
                                        .Property("Reversed", &TNZScopeYAxis::Reversed, &TNZScopeYAxis::SetReversed)
                                        .Default(false)
                                        .Build();
    return info;
}

TNZScopeYAxis::TNZScopeYAxis(TNZDataDisplay* ADisplay) : TNZScopeAxis(ADisplay, false)
{
    FAlign = vaLeft;
}

bool TNZScopeYAxis::GetIsVerticalAxis() const
{
    return !FDisplay->GetIsVertical();
}

bool TNZScopeYAxis::GetPixelReversed() const
{
    return FDisplay->GetIsVertical() != FReversed;
}

double TNZScopeYAxis::CalculateStep()
{
    if (FMajorTicks.Mode() != mtmAuto) {
        FStep = AdjustStep(FMajorTicks.Mode(), false, FMajorTicks.Step());
    } else if (!IsStepValid()) {
        FStep = CalculateAutoStep();
        FValidStep = true;
        FDisplay->Recalculate();
    }
    return FStep;
}
