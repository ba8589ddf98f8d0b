/*
 * Keeps codec formats as raw bytes inside a nested set of persistent objects: the settings own a
 * list, its items each own a format, and the format owns the bytes. The bytes arrive from the
 * chooser dialog, from a stored description or by assignment from another format. Whether a format
 * is empty is held in a flag beside the bytes, and the two have to change together. Property
 * setters copy contents into the owned objects and do not swap pointers.
 */
#include "audio/logger/kr_compression.h"

#include <algorithm>
#include <cstring>

#include "platform/acm/codec_formats.h"
#include "platform/acm_chooser/format_chooser.h"
#include "platform/base/wave_format.h"
#include "platform/classes/filer.h"

using platform::TClassBuilder;
using platform::TClassInfo;

const TClassInfo& TKRCompressionFormat::StaticClassInfo()
{
    // Nothing is published as a property here; the bytes are stored through DefineProperties.
    static const TClassInfo& info = TClassBuilder<TKRCompressionFormat>("TKRCompressionFormat").Build();
    return info;
}

TKRCompressionFormat::TKRCompressionFormat(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock)
    : TRQPersistent(AOwner, ALock)
{
    MakeEmpty();
}

TKRCompressionFormat::TKRCompressionFormat(TRQPersistent* AOwner) : TRQPersistent(AOwner) { MakeEmpty(); }

TKRCompressionFormat::TKRCompressionFormat(TRQCollectionItem* AOwner) : TRQPersistent(AOwner) { MakeEmpty(); }

void TKRCompressionFormat::MakeEmpty()
{
    // Room for the largest record the codec service has, so a chooser can
    // fill it in place.
    FFormatData.assign(platform::acm::MaxFormatSize(), 0);
    // The flag has to carry emptiness, since the zeroed room gives even an empty format a non-zero
    // size.
    FIsEmpty = true;
}

void TKRCompressionFormat::SetFormat(const void* AFormatData, std::int32_t AFormatSize)
{
    const auto* bytes = static_cast<const std::uint8_t*>(AFormatData);
    // A negative size counts as 0. The format then holds no bytes yet is not empty, and FormatName
    // reports it as unknown.
    FFormatData.assign(bytes, bytes + std::max<std::int32_t>(AFormatSize, 0));
    FIsEmpty = false;
}

void TKRCompressionFormat::GetFormat(void* AFormatData, std::int32_t AFormatSize) const
{
    // The smaller of the two sizes wins: a 50-byte target and a 20-byte record copy 20 bytes, and
    // the other 30 keep what the caller put there.
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int32_t>(AFormatSize, 0)), FFormatData.size());
    if (n > 0) std::memcpy(AFormatData, FFormatData.data(), n);
}

std::string TKRCompressionFormat::FormatName() const
{
    if (FIsEmpty) return "[ Empty ]";
    platform::WaveFormatEx head{};
    // The record may be shorter than the header, so only the bytes present are copied over a
    // zeroed one; the size check below comes before the tag is used.
    std::memcpy(&head, FFormatData.data(), std::min(sizeof head, FFormatData.size()));
    platform::acm::FormatTagDetails details;
    if (FFormatData.size() < platform::kWaveFormatHeadSize ||
        platform::acm::GetFormatTagDetails(head.wFormatTag, details) != platform::acm::kOk)
        return "[ Unknown ]";
    const std::string channels = head.nChannels == 1   ? std::string("Mono")
                                 : head.nChannels == 2 ? std::string("Stereo")
                                                       : std::to_string(head.nChannels) + " Channels";
    // For a tag the service names "GSM 6.10", mono at 8000 Hz, the text is "GSM 6.10 [ Mono, 8000
    // Hz  ] ", with two spaces after Hz and one at the end.
    return details.name + " [ " + channels + ", " + std::to_string(head.nSamplesPerSec) + " Hz  ] ";
}

void TKRCompressionFormat::Assign(platform::TPersistent* Source)
{
    if (auto* other = dynamic_cast<TKRCompressionFormat*>(Source)) {
        // The flag is copied along with the bytes; going through SetFormat would turn an empty
        // source into a non-empty copy.
        FFormatData = other->FFormatData;
        FIsEmpty = other->FIsEmpty;
        return;
    }
    inherited::Assign(Source);
}

void TKRCompressionFormat::DefineProperties(platform::TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    // The stored form is a 4-byte length, lowest byte first, followed by that many record bytes.
    // The last argument is false for an empty format.
    Filer.DefineBinaryProperty(
        "FormatData",
        [this](platform::TStream& Stream) {
            std::uint8_t sizeBytes[4] = {};
            Stream.ReadBuffer(sizeBytes, 4);
            // Bytes 20, 0, 0, 0 give 20. The top byte is widened to unsigned before the shift so
            // that it cannot overflow an int; a value of 128 or more there makes the size
            // negative, which is handled as empty.
            const auto size = static_cast<std::int32_t>(sizeBytes[0] | sizeBytes[1] << 8 | sizeBytes[2] << 16 |
                                                        static_cast<std::uint32_t>(sizeBytes[3]) << 24);
            if (size <= 0) {
                MakeEmpty();
                return;
            }
            // The record is read into a local vector first, so a read that raises leaves the
            // present format unchanged.
            std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
            Stream.ReadBuffer(data.data(), data.size());
            FFormatData = std::move(data);
            FIsEmpty = false;
        },
        [this](platform::TStream& Stream) {
            const auto size = static_cast<std::uint32_t>(FFormatData.size());
            // Splitting the length by shifts keeps the stored order independent of the machine's
            // byte order and matches the reader above.
            const std::uint8_t sizeBytes[4] = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                                               static_cast<std::uint8_t>(size >> 16),
                                               static_cast<std::uint8_t>(size >> 24)};
            Stream.WriteBuffer(sizeBytes, 4);
            Stream.WriteBuffer(FFormatData.data(), FFormatData.size());
        },
        !FIsEmpty);
}

const TClassInfo& TKRAudioCompressionItem::StaticClassInfo()
{
    using Item = TKRAudioCompressionItem;
    static const TClassInfo& info =
        TClassBuilder<Item>("TKRAudioCompressionItem").Property("Format", &Item::Format, &Item::SetFormat).Build();
    return info;
}

// The format exists for the item's whole life, so SetFormat can assign into it without a null
// check.
TKRAudioCompressionItem::TKRAudioCompressionItem(platform::TCollection* Collection)
    : TRQCollectionItem(Collection), FFormat(new TKRCompressionFormat(this))
{}

TKRAudioCompressionItem::~TKRAudioCompressionItem() { platform::Free(FFormat); }

const TClassInfo& TKRAudioCompressionItems::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TKRAudioCompressionItems>("TKRAudioCompressionItems").Build();
    return info;
}

TKRAudioCompressionItems::TKRAudioCompressionItems(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock)
    : TRQCollection(AOwner, ALock, &TKRAudioCompressionItem::StaticClassInfo())
{}

TKRAudioCompressionItem* TKRAudioCompressionItems::Add()
{
    // The unchecked cast relies on the item class handed to the base constructor; changing that
    // class means changing the casts here and in Items.
    return static_cast<TKRAudioCompressionItem*>(TRQCollection::Add());
}

TKRAudioCompressionItem* TKRAudioCompressionItems::Items(int Index) const
{
    return static_cast<TKRAudioCompressionItem*>(TRQCollection::Items(Index));
}

const TClassInfo& TKRAudioCompression::StaticClassInfo()
{
    using C = TKRAudioCompression;
    static const TClassInfo& info = TClassBuilder<C>("TKRAudioCompression")
                                        .Property("Enabled", &C::Enabled, &C::SetEnabled)
                                        .Property("Compressions", &C::Compressions, &C::SetCompressions)
                                        .Build();
    return info;
}

// The list gets the same owner and lock as this object, and only the list is freed by the
// destructor; FOwner is merely referred to.
TKRAudioCompression::TKRAudioCompression(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock)
    : TRQPersistent(AOwner, ALock), FOwner(AOwner), FCompressions(new TKRAudioCompressionItems(AOwner, ALock))
{
    FCompressions->Add();
}

TKRAudioCompression::~TKRAudioCompression() { platform::Free(FCompressions); }

bool TKRAudioCompressionItem::ShowDialog()
{
    // The chooser works on this zeroed copy, sized for the largest record, so each early return
    // leaves the item's format as it was.
    std::vector<std::uint8_t> block(platform::acm::MaxFormatSize(), 0);
    if (FFormat->IsEmpty()) {
        // The chooser's starting point: GSM 6.10, mono, 8000 Hz.
        platform::WaveFormatEx start{};
        start.wFormatTag = 49;
        start.nChannels = 1;
        start.nSamplesPerSec = 8000;
        start.nAvgBytesPerSec = 8000;
        start.nBlockAlign = 1;
        start.wBitsPerSample = 8;
        start.cbSize = 0;
        std::memcpy(block.data(), &start, sizeof start);
    } else {
        FFormat->GetFormat(block.data(), static_cast<std::int32_t>(block.size()));
    }
    if (platform::acm::FormatChoose(block, platform::acm::kChooseInitToFormat) != platform::acm::kOk) return false;
    platform::WaveFormatFields chosen;
    if (!platform::ReadWaveFormat(block.data(), block.size(), chosen)) return false;
    // A record is the 18-byte header plus cbSize extra bytes, so GSM 6.10 with its 2 extra bytes
    // is stored as 20. The cap keeps the copy inside the block, and the unused room is not stored.
    const std::size_t size = std::min<std::size_t>(block.size(), 18u + chosen.head.cbSize);
    FFormat->SetFormat(block.data(), static_cast<std::int32_t>(size));
    return true;
}
