#pragma once
// The equaliser's bands: each has a linear gain (Coefficient), a centre
// frequency and an Enabled flag. The collection shares the equaliser's output
// lock, so band settings are written under it; every change marks the
// equaliser's taps for recalculation through the collection's update
// function, which takes no lock of its own.

#include <cstdint>
#include <vector>

#include "audio/equalizer/equalizer_taps.h"
#include "framework/components/rq_collection.h"

class TKRGraphicEqualizerChannelItem : public TRQCollectionItem {
    PLATFORM_CLASS(TKRGraphicEqualizerChannelItem, TRQCollectionItem)
public:
    explicit TKRGraphicEqualizerChannelItem(platform::TCollection* Collection) : TRQCollectionItem(Collection) {}

    double Coefficient() const { return FCoefficient; }
    void SetCoefficient(double Value);
    double Frequency() const { return FFrequency; }
    void SetFrequency(double Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    void DefineProperties(platform::TFiler& Filer) override;

private:
    void MarkRecalc();

    double FCoefficient = 1.0;
    double FFrequency = 0;
    bool FEnabled = true;
};

class TKRGraphicEqualizerChannels : public TRQCollection {
    PLATFORM_CLASS(TKRGraphicEqualizerChannels, TRQCollection)
public:
    // ALock: the equaliser's output lock. AMarkRecalc runs after every band
    // change.
    TKRGraphicEqualizerChannels(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock,
                                TRQPropUpdateFunc AMarkRecalc);

    TKRGraphicEqualizerChannelItem* Add();
    TKRGraphicEqualizerChannelItem* Items(int Index) const;
    std::int32_t EnabledBandCount() const;
    // Frequency and gain of the enabled bands, in collection order.
    std::vector<TKREqualizerBand> EnabledBands() const;

    platform::TPersistent* GetOwner() override { return FOwner; }
    void MarkRecalc() const;

protected:
    // A new band sits an octave above the one before it; the first at 31.25 Hz.
    void NewItemCreated(platform::TCollectionItem* Item) override;

private:
    platform::TComponent* FOwner;
    TRQPropUpdateFunc FMarkRecalc;
};
