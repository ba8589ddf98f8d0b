// Fills a scope with a generated signal, a decaying 50 Hz tone sampled at
// 2 kHz, and saves the scope's picture as a BMP file.
//
//   scope_picture <picture.bmp>

#include <QApplication>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "data/startup/system_units.h"
#include "scope/axes/auto_scaling.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_collection.h"
#include "scope/channels/channel_data.h"
#include "scope/core/scope_control.h"
#include "scope/views/display_title.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

std::vector<double> DecayingTone()
{
    std::vector<double> samples(1000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / 2000.0;
        samples[i] = std::exp(-4.0 * t) * std::sin(2.0 * std::numbers::pi * 50.0 * t);
    }
    return samples;
}

bool SavePicture(const char* AFileName)
{
    // The scope paints inside a window, as it does on a form.
    QWidget host;
    host.resize(kWidth, kHeight);
    platform::TComponent owner(nullptr);
    auto* scope = new TNZScope(&owner);
    scope->SetBounds(0, 0, kWidth, kHeight);
    scope->SetParentWindow(&host);
    scope->HandleNeeded();

    scope->Title()->SetText("Decaying 50 Hz tone");
    scope->XAxis()->AxisLabel()->SetText("Sample");
    scope->YAxis()->AxisLabel()->SetText("Level");
    // A fixed level range; the sample axis follows the data.
    scope->YAxis()->AutoScaling()->SetEnabled(false);
    scope->YAxis()->Min()->SetValue(-1.2);
    scope->YAxis()->Max()->SetValue(1.2);

    // A new scope has channels of its own: the tone is the only one here.
    scope->Channels()->Clear();
    TNZScopeChannel* channel = scope->Channels()->Add();
    channel->SetName("Tone");
    const std::vector<double> tone = DecayingTone();
    channel->Data()->SetYData(tone.data(), static_cast<int>(tone.size()));
    // The scope takes new data on its refresh timer; without a message loop
    // the refresh is asked for here.
    scope->RefreshView();
    // A 32-bit BMP file, whatever the name (SaveToJpeg writes JPEG).
    return scope->SaveToBitmap(AFileName);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: scope_picture <picture.bmp>\n");
        return 2;
    }
    QApplication application(argc, argv);
    StartUpSystemUnits();
    const bool saved = SavePicture(argv[1]);
    FinalizeSystemUnits();
    if (!saved) std::fprintf(stderr, "scope_picture: the picture could not be saved\n");
    return saved ? 0 : 1;
}
