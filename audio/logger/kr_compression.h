#pragma once
// The wave logger's stored compression settings: a switch and an ordered list
// of candidate formats, each one codec-service wave format kept as a binary
// blob ("FormatData") in the stored description. The logger tries the
// candidates in order when it opens a file; with the switch off, or no usable
// candidate, it logs uncompressed.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/components/rq_collection.h"
#include "framework/components/rq_persistent.h"

class TKRCompressionFormat : public TRQPersistent {
    PLATFORM_CLASS(TKRCompressionFormat, TRQPersistent)
public:
    TKRCompressionFormat(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock);
    explicit TKRCompressionFormat(TRQPersistent* AOwner);
    explicit TKRCompressionFormat(TRQCollectionItem* AOwner);

    // Keeps a copy of the record (a wave format of any tag with its extra bytes).
    void SetFormat(const void* AFormatData, std::int32_t AFormatSize);
    void SetCompressionData(const void* AData, std::int32_t ASize) { SetFormat(AData, ASize); }
    // Copies out at most AFormatSize bytes.
    void GetFormat(void* AFormatData, std::int32_t AFormatSize) const;
    std::int32_t GetFormatSize() const { return static_cast<std::int32_t>(FFormatData.size()); }
    const std::vector<std::uint8_t>& FormatData() const { return FFormatData; }
    bool IsEmpty() const { return FIsEmpty; }
    // "[ Empty ]", "[ Unknown ]" for a tag the codec service does not know,
    // else the tag's name, the channels and the rate.
    std::string FormatName() const;

    void Assign(platform::TPersistent* Source) override;
    void DefineProperties(platform::TFiler& Filer) override;

private:
    void MakeEmpty();

    std::vector<std::uint8_t> FFormatData;
    bool FIsEmpty = true;
};

class TKRAudioCompressionItem : public TRQCollectionItem {
    PLATFORM_CLASS(TKRAudioCompressionItem, TRQCollectionItem)
public:
    explicit TKRAudioCompressionItem(platform::TCollection* Collection);
    ~TKRAudioCompressionItem() override;

    TKRCompressionFormat* Format() const { return FFormat; }
    void SetFormat(TKRCompressionFormat* Value) { FFormat->Assign(Value); }
    std::string GetName() const { return FFormat->FormatName(); }
    std::string GetDisplayName() const { return FFormat->FormatName(); }
    // Lets the user pick the format in the codec service's chooser, which
    // starts on the item's format, or on GSM 6.10 mono 8000 Hz for an empty
    // item; true when a format was chosen and stored.
    bool ShowDialog();

private:
    TKRCompressionFormat* FFormat; // owned
};

class TKRAudioCompressionItems : public TRQCollection {
    PLATFORM_CLASS(TKRAudioCompressionItems, TRQCollection)
public:
    TKRAudioCompressionItems(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock);
    TKRAudioCompressionItem* Add();
    TKRAudioCompressionItem* Items(int Index) const;
};

class TKRAudioCompression : public TRQPersistent {
    PLATFORM_CLASS(TKRAudioCompression, TRQPersistent)
public:
    // Starts disabled, with one empty candidate.
    TKRAudioCompression(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock);
    ~TKRAudioCompression() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    TKRAudioCompressionItems* Compressions() const { return FCompressions; }
    void SetCompressions(TKRAudioCompressionItems* Value) { FCompressions->Assign(Value); }
    platform::TPersistent* GetOwner() override { return FOwner; }

private:
    platform::TComponent* FOwner;
    bool FEnabled = false;
    TKRAudioCompressionItems* FCompressions; // owned
};
