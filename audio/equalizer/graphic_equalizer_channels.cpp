/*
 * Holds the equaliser's band list and turns band edits into requests for new taps. A setter on an
 * item writes through the shared lock's Setter with a callback that climbs from the item to its
 * collection, whose MarkRecalc runs the function handed to the constructor. EnabledBandCount and
 * EnabledBands each walk the collection afresh, so neither keeps a cached answer that an edit
 * could leave stale.
 */
#include "audio/equalizer/graphic_equalizer_channels.h"

#include "platform/classes/filer.h"

using platform::TClassBuilder;
using platform::TClassInfo;

const TClassInfo& TKRGraphicEqualizerChannelItem::StaticClassInfo()
{
    using Item = TKRGraphicEqualizerChannelItem;
    // The default declared for Enabled equals the initial value of FEnabled; change the two
    // together.
    static const TClassInfo& info = TClassBuilder<Item>("TKRGraphicEqualizerChannelItem")
                                        .Property("Coefficient", &Item::Coefficient, &Item::SetCoefficient)
                                        .Property("Frequency", &Item::Frequency, &Item::SetFrequency)
                                        .Property("Enabled", &Item::Enabled, &Item::SetEnabled)
                                        .Default(true)
                                        .Build();
    return info;
}

void TKRGraphicEqualizerChannelItem::MarkRecalc()
{
    // The cast gives null for an item outside such a collection, and the edit then marks nothing.
    if (auto* bands = dynamic_cast<TKRGraphicEqualizerChannels*>(Collection())) bands->MarkRecalc();
}

void TKRGraphicEqualizerChannelItem::SetCoefficient(double Value)
{
    FLock->Setter(FCoefficient, Value, [this] { MarkRecalc(); });
}

void TKRGraphicEqualizerChannelItem::SetFrequency(double Value)
{
    FLock->Setter(FFrequency, Value, [this] { MarkRecalc(); });
}

void TKRGraphicEqualizerChannelItem::SetEnabled(bool Value)
{
    FLock->Setter(FEnabled, Value, [this] { MarkRecalc(); });
}

void TKRGraphicEqualizerChannelItem::DefineProperties(platform::TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    // Older descriptions stored the gain as a one-value list; read, never written.
    Filer.DefineProperty(
        "CoefData",
        [this](platform::TReader& Reader) {
            // The list's begin and end must be read around the one value to leave the reader in
            // step. Going through SetCoefficient makes a loaded gain mark the taps like any other
            // edit.
            Reader.ReadListBegin();
            SetCoefficient(static_cast<double>(Reader.ReadFloat()));
            Reader.ReadListEnd();
        },
        nullptr, false);
}

const TClassInfo& TKRGraphicEqualizerChannels::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TKRGraphicEqualizerChannels>("TKRGraphicEqualizerChannels").Build();
    return info;
}

TKRGraphicEqualizerChannels::TKRGraphicEqualizerChannels(platform::TComponent* AOwner,
                                                         const platform::Ref<IRQLock>& ALock,
                                                         TRQPropUpdateFunc AMarkRecalc)
    : TRQCollection(AOwner, ALock, &TKRGraphicEqualizerChannelItem::StaticClassInfo()),
      FOwner(AOwner),
      FMarkRecalc(std::move(AMarkRecalc))
{}

TKRGraphicEqualizerChannelItem* TKRGraphicEqualizerChannels::Add()
{
    // The downcast holds because the constructor gives the base this item class to create.
    return static_cast<TKRGraphicEqualizerChannelItem*>(TRQCollection::Add());
}

TKRGraphicEqualizerChannelItem* TKRGraphicEqualizerChannels::Items(int Index) const
{
    return static_cast<TKRGraphicEqualizerChannelItem*>(TRQCollection::Items(Index));
}

std::int32_t TKRGraphicEqualizerChannels::EnabledBandCount() const
{
    std::int32_t count = 0;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Enabled()) ++count;
    return count;
}

std::vector<TKREqualizerBand> TKRGraphicEqualizerChannels::EnabledBands() const
{
    std::vector<TKREqualizerBand> bands;
    for (int i = 0; i < Count(); ++i)
        if (const auto* item = Items(i); item->Enabled()) bands.push_back({item->Frequency(), item->Coefficient()});
    return bands;
}

void TKRGraphicEqualizerChannels::MarkRecalc() const
{
    // An empty function is allowed; band changes then go unannounced.
    if (FMarkRecalc) FMarkRecalc();
}

void TKRGraphicEqualizerChannels::NewItemCreated(platform::TCollectionItem* Item)
{
    inherited::NewItemCreated(Item);
    // Count already includes the new item, so its predecessor is at count - 2, enabled or not.
    // Untouched defaults run 31.25, 62.5, 125 and reach 16000 at the tenth band; after a band
    // moved to 1000 the next starts at 2000.
    const int count = Count();
    const double frequency = count > 1 ? 2 * Items(count - 2)->Frequency() : 31.25;
    static_cast<TKRGraphicEqualizerChannelItem*>(Item)->SetFrequency(frequency);
}
