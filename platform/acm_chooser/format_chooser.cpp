/*
 * Lets the user pick a sound format in a dialog and hands the chosen record back to the caller.
 * FormatChoose works on a copy of the record and runs it through TDialogChooser, with one of two
 * functions depending on whether the dialog should start on the given format. The dialog fills one
 * box with format tags and the other with the formats of the current tag, refilling the second
 * whenever the tag changes. Cancelling, or accepting with no format to pick, leaves the caller's
 * record as it was.
 */
#include "platform/acm_chooser/format_chooser.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QString>

#include "platform/acm/codec_formats.h"
#include "platform/base/wave_format.h"
#include "platform/graphics/font.h"
#include "platform/widgets/chooser.h"

namespace platform::acm {

namespace {

// The fields by which a preset is matched against the listed formats.
struct Shape {
    std::uint16_t tag = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
};

bool ShapeOf(const std::vector<std::uint8_t>& Record, Shape& Out)
{
    WaveFormatFields fields;
    // Records under 16 bytes are refused before they are parsed, and Out is then left unchanged.
    if (Record.size() < 16 || !ReadWaveFormat(Record.data(), Record.size(), fields)) return false;
    Out = {fields.head.wFormatTag, fields.head.nChannels, fields.head.wBitsPerSample, fields.head.nSamplesPerSec};
    return true;
}

// Two combo boxes: the tags the service lists, then the standard formats of
// the chosen tag.
class FormatChooseDialog : public QDialog {
public:
    explicit FormatChooseDialog(const std::vector<std::uint8_t>* Preset)
    {
        setWindowTitle(QStringLiteral("Sound Format"));
        // The forms' stored font, through the same face mapping as every form.
        setFont(TFont().ToQFont());
        setObjectName(QStringLiteral("FormatChooseDialog"));
        FTags = new QComboBox(this);
        FTags->setObjectName(QStringLiteral("formatTag"));
        FFormats = new QComboBox(this);
        FFormats->setObjectName(QStringLiteral("formatAttributes"));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        auto* layout = new QFormLayout(this);
        layout->addRow(QStringLiteral("&Format:"), FTags);
        layout->addRow(QStringLiteral("&Attributes:"), FFormats);
        layout->addRow(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        for (std::uint16_t tag : ListedFormatTags()) {
            FormatTagDetails details;
            if (GetFormatTagDetails(tag, details) != kOk) continue;
            FTags->addItem(QString::fromStdString(details.name), tag);
        }
        // Connected only after the tags are in, because adding the first item to an empty box
        // already changes its index. A tag the user picks later has no preset, so its first format
        // is selected.
        connect(FTags, &QComboBox::currentIndexChanged, this, [this] { FillFormats(nullptr); });

        Shape preset;
        const bool hasPreset = Preset && ShapeOf(*Preset, preset);
        const int tagIndex = hasPreset ? FTags->findData(preset.tag) : -1;
        {
            // Without the blocker, moving to the preset's tag would fill the formats once with no
            // preset and then again below.
            const QSignalBlocker quiet(FTags);
            FTags->setCurrentIndex(tagIndex >= 0 ? tagIndex : 0);
        }
        // A preset whose tag is not listed is dropped altogether, and the dialog opens on the
        // first tag and its first format.
        FillFormats(hasPreset && tagIndex >= 0 ? &preset : nullptr);
    }

    std::vector<std::uint8_t> Chosen() const
    {
        // The index is -1 when no format is listed; the empty record returned then makes
        // StandardChooser report no choice.
        const int i = FFormats->currentIndex();
        return i >= 0 && i < static_cast<int>(FRecords.size()) ? FRecords[static_cast<std::size_t>(i)]
                                                               : std::vector<std::uint8_t>{};
    }

private:
    // Lists the current tag's formats and selects the one like Preset (rate,
    // channels and, for PCM, bits), else the first.
    void FillFormats(const Shape* Preset)
    {
        FFormats->clear();
        FRecords.clear();
        if (FTags->currentIndex() < 0) return;
        int selected = 0;
        for (auto& details : EnumerateFormats(static_cast<std::uint16_t>(FTags->currentData().toUInt()))) {
            Shape shape;
            // The row count before the item is added is the row it will get. If several formats
            // match, the last one wins. The description and record are added in step, since Chosen
            // uses the box's index to look up FRecords.
            if (Preset && ShapeOf(details.format, shape) && shape.rate == Preset->rate &&
                shape.channels == Preset->channels && (shape.tag != kWaveFormatPcm || shape.bits == Preset->bits))
                selected = FFormats->count();
            FFormats->addItem(QString::fromStdString(details.description));
            FRecords.push_back(std::move(details.format));
        }
        FFormats->setCurrentIndex(FRecords.empty() ? -1 : selected);
    }

    QComboBox* FTags;
    QComboBox* FFormats;
    std::vector<std::vector<std::uint8_t>> FRecords;
};

bool StandardChooser(TChosenFormat& Format, bool Preset)
{
    FormatChooseDialog dialog(Preset ? &Format.Record : nullptr);
    if (dialog.exec() != QDialog::Accepted) return false;
    std::vector<std::uint8_t> chosen = dialog.Chosen();
    if (chosen.empty()) return false;
    Format.Record = std::move(chosen);
    return true;
}

// The choosers take only the format, so the preset flag is fixed by which of these two functions
// is passed.
bool StandardPresetChooser(TChosenFormat& Format) { return StandardChooser(Format, true); }
bool StandardPlainChooser(TChosenFormat& Format) { return StandardChooser(Format, false); }

} // namespace

MmResult FormatChoose(std::vector<std::uint8_t>& Record, unsigned Style)
{
    // The dialog works on this copy, so a cancelled choice cannot alter Record.
    TChosenFormat format{Record};
    const bool preset = (Style & kChooseInitToFormat) != 0;
    if (!TDialogChooser<TChosenFormat>::Run(format, preset ? StandardPresetChooser : StandardPlainChooser))
        return kErrCanceled;
    Record = std::move(format.Record);
    return kOk;
}

} // namespace platform::acm
