// Repainting the scope's channels: 8 channels of 100 000 evenly spaced
// samples on a plot 1920 pixels wide, drawn into an offscreen picture. Each
// repaint either takes new data over (so every screen buffer is computed
// again, as when new spectra arrive) or reuses the cached screen buffers, and
// draws every channel as a line. The goal is at most 10 ms per repaint.
//
// The "ThroughPainter" runs clip the picture to a region of two rectangles
// that still holds the whole plot: the canvas then hands every line pixel to
// QPainter instead of writing it into the image, as it does for zones'
// clippings and 24-bit pictures; they show what the direct writes save.
// The time column is ms per repaint, to hold against the goal_ms counter;
// lit_pixels counts the pixels the channels coloured, the same in every run
// as the pictures agree.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <QApplication>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/region.h"
#include "primitives/binding/startup.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_collection.h"
#include "scope/channels/channel_data.h"
#include "scope/core/scope_control.h"
#include "scope/views/data_view.h"

namespace {

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "channel_draw_bench";
    static char* argv[] = {name, nullptr};
    static bool started = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        StartUpPrimitives();
        return true;
    }();
    static QApplication app(argc, argv);
    (void)started;
}

void RepaintEightChannels(benchmark::State& state, bool ANewData, bool AThroughPainter)
{
    EnsureApplication();
    constexpr int Channels = 8, Points = 100000, Width = 1920, Height = 400;
    platform::TComponent owner{nullptr};
    auto* scope = new TNZScope(&owner);
    scope->DataView()->SetDrawRect({0, 0, Width, Height});
    scope->XAxis()->Min()->SetValue(0);
    scope->XAxis()->Max()->SetValue(Points - 1);
    scope->YAxis()->Min()->SetValue(-Channels);
    scope->YAxis()->Max()->SetValue(Channels);
    platform::TBitmap target(Width, Height, platform::pf32bit);
    const platform::TRect plot{0, 0, Width, Height - 1};
    std::vector<double> y(Points);
    while (scope->Channels()->Count() < Channels)
        scope->Channels()->Add();
    for (int c = 0; c < Channels; ++c) {
        for (int i = 0; i < Points; ++i)
            y[i] = c - Channels / 2 + std::sin(i * 0.001 * (c + 1)) * 0.8 + (i % 13) * 0.01;
        scope->Channels()->GetItem(c)->Data()->SetYData(y.data(), Points);
        scope->Channels()->GetItem(c)->UpdateDrawData();
    }
    const platform::TRegion plotAndAside = platform::TRegion::Combine(
        platform::TRegion::Rect({0, 0, Width, Height}), platform::TRegion::Rect({Width + 10, 0, Width + 20, 10}),
        platform::TRegionCombine::Or);
    if (AThroughPainter) target.Canvas()->SelectClipRgn(&plotAndAside);
    for (auto _ : state) {
        target.Canvas()->Brush()->SetColor(platform::clBlack);
        target.Canvas()->FillRect({0, 0, Width, Height});
        for (int c = 0; c < Channels; ++c) {
            TNZScopeChannel* channel = scope->Channels()->GetItem(c);
            if (ANewData) channel->UpdateDrawData();
            channel->Draw(target.Canvas(), plot, false);
        }
        benchmark::DoNotOptimize(target.Image().constBits());
    }
    const QImage& picture = target.Image();
    double lit = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            lit += (picture.pixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
    state.counters["lit_pixels"] = lit;
    state.counters["goal_ms"] = 10;
    delete scope;
}

void BM_RepaintWithNewData(benchmark::State& state)
{
    RepaintEightChannels(state, true, false);
}

void BM_RepaintCached(benchmark::State& state)
{
    RepaintEightChannels(state, false, false);
}

void BM_RepaintWithNewDataThroughPainter(benchmark::State& state)
{
    RepaintEightChannels(state, true, true);
}

void BM_RepaintCachedThroughPainter(benchmark::State& state)
{
    RepaintEightChannels(state, false, true);
}

} // namespace

BENCHMARK(BM_RepaintWithNewData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintWithNewDataThroughPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintCachedThroughPainter)->Unit(benchmark::kMillisecond);
