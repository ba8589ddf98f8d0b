// Repainting the scope's channels against plain Qt, in one process.
//
// The scope is set up as a program sets it up: channels added, each given its
// samples with SetYData, the refresh tick (RefreshView) moving the new data to
// the drawing and fitting the X axis to the longest channel; the Y axis keeps
// its default auto-scaling. Each channel is then drawn as a line into a
// 1920 x 400 picture. Before timing, the program prints the X range the axis
// shows and the samples each channel drew, and fails unless every channel
// drew its whole series across the plot.
//
// The reference is what a plain Qt program would do with the same vectors:
// the samples of each pixel column reduced to their minimum and maximum, the
// Y range taken from those, and the 2 x 1920 points drawn with
// QPainter::drawPolyline into a 1920 x 400 QImage.
//
// Two repaints are timed on both sides:
//   new data  the samples are handed over again (scope: SetYData and the
//             refresh tick; Qt: the reduction runs again) and drawn;
//   cached    the same samples drawn again (scope: its cached screen
//             buffers; Qt: the reduced points kept from the last reduction).
// Each round times a block of repaints of each side, alternated A-B-B-A; the
// table gives the CPU ms per repaint of this thread (min and median over the
// rounds) and the median of the per-round ratios scope / Qt.
//
//   bench_scope_channel_draw_bench [--rounds=N] [--case=CHANNELSxPOINTS]
//                                  [--through-painter]
//                                  [--profile=fresh|cached,scope|qt [--seconds=S]]
// --profile runs one side's repaint of the first case alone in a loop, for
// perf.
// --through-painter clips the picture to a region of two rectangles that
// still holds the whole plot, so the canvas hands every line pixel to
// QPainter instead of writing it into the image (as for zones' clippings).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPoint>

#include "bench/bench_timing.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/region.h"
#include "primitives/binding/startup.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_collection.h"
#include "scope/channels/channel_data.h"
#include "scope/core/scope_control.h"
#include "scope/views/data_view.h"

namespace {

using benchtiming::BlockMs;
using benchtiming::Median;
using benchtiming::ThreadNs;

constexpr int Width = 1920, Height = 400;

// A slow sine per channel, each in its own band, with a fine saw on top and a
// single-sample spike now and then (the samples a reduction must not lose).
std::vector<std::vector<double>> MakeSignals(int AChannels, int APoints)
{
    std::vector<std::vector<double>> series(static_cast<std::size_t>(AChannels));
    for (int c = 0; c < AChannels; ++c) {
        std::vector<double>& y = series[static_cast<std::size_t>(c)];
        y.resize(static_cast<std::size_t>(APoints));
        const double rate = 2 * 3.14159265358979 * (c + 1) / APoints * 3;
        for (int i = 0; i < APoints; ++i)
            y[static_cast<std::size_t>(i)] = c - AChannels / 2.0 + std::sin(i * rate) * 0.35 + (i % 13) * 0.005;
        for (int i = APoints / 7; i < APoints; i += APoints / 5)
            y[static_cast<std::size_t>(i)] += 0.45;
    }
    return series;
}

// --- the scope ------------------------------------------------------------------

class ScopeSide {
public:
    ScopeSide(const std::vector<std::vector<double>>& ASignals, bool AThroughPainter)
        : FSignals(ASignals), FTarget(Width, Height, platform::pf32bit)
    {
        FScope = new TNZScope(&FOwner);
        FScope->DataView()->SetDrawRect({0, 0, Width, Height});
        while (FScope->Channels()->Count() < static_cast<int>(FSignals.size()))
            FScope->Channels()->Add();
        if (AThroughPainter) {
            FClip = std::make_unique<platform::TRegion>(platform::TRegion::Combine(
                platform::TRegion::Rect({0, 0, Width, Height}),
                platform::TRegion::Rect({Width + 10, 0, Width + 20, 10}), platform::TRegionCombine::Or));
            FTarget.Canvas()->SelectClipRgn(FClip.get());
        }
        HandOver();
        Draw();
    }
    ~ScopeSide() { delete FScope; }
    ScopeSide(const ScopeSide&) = delete;
    ScopeSide& operator=(const ScopeSide&) = delete;

    void HandOver()
    {
        for (std::size_t c = 0; c < FSignals.size(); ++c)
            FScope->Channels()
                ->GetItem(static_cast<int>(c))
                ->Data()
                ->SetYData(FSignals[c].data(), static_cast<std::uint32_t>(FSignals[c].size()));
        FScope->RefreshView();
    }

    void Draw()
    {
        FTarget.Canvas()->Brush()->SetColor(platform::clBlack);
        FTarget.Canvas()->FillRect({0, 0, Width, Height});
        for (std::size_t c = 0; c < FSignals.size(); ++c)
            FScope->Channels()->GetItem(static_cast<int>(c))->Draw(FTarget.Canvas(), FPlot, false);
    }

    void RepaintWithNewData()
    {
        HandOver();
        Draw();
    }

    // What the last repaint showed; false unless every channel drew all of
    // its samples over the plot's width.
    bool CheckCoverage()
    {
        TNZDisplayAxis* x = FScope->XAxis();
        std::printf("  X axis shows %.10g .. %.10g\n", x->DataZoomedMin(), x->DataZoomedMax());
        bool whole = true;
        for (std::size_t c = 0; c < FSignals.size(); ++c) {
            TNZScopeChannel* channel = FScope->Channels()->GetItem(static_cast<int>(c));
            const long first = channel->ScreenStartIndex();
            const long count = static_cast<long>(channel->YScreenData()->GetSize());
            const long n = static_cast<long>(FSignals[c].size());
            const bool ok = first == 0 && count == n;
            if (c == 0 || !ok)
                std::printf("  channel %zu drew samples %ld .. %ld of %ld, as %u points\n", c, first, first + count - 1,
                            n, channel->DownsampledY()->GetSize());
            whole = whole && ok;
        }
        const QImage& picture = FTarget.Image();
        int firstColumn = Width, lastColumn = -1;
        long lit = 0;
        for (int yy = 0; yy < Height; ++yy)
            for (int xx = 0; xx < Width; ++xx)
                if ((picture.pixel(xx, yy) & 0xFFFFFF) != 0) {
                    ++lit;
                    firstColumn = std::min(firstColumn, xx);
                    lastColumn = std::max(lastColumn, xx);
                }
        std::printf("  picture: %ld lit pixels in columns %d .. %d\n", lit, firstColumn, lastColumn);
        return whole && firstColumn <= 1 && lastColumn >= Width - 2;
    }

private:
    const std::vector<std::vector<double>>& FSignals;
    platform::TComponent FOwner{nullptr};
    TNZScope* FScope = nullptr;
    platform::TBitmap FTarget;
    std::unique_ptr<platform::TRegion> FClip;
    const platform::TRect FPlot{0, 0, Width, Height - 1};
};

// --- plain Qt ---------------------------------------------------------------------

class QtSide {
public:
    explicit QtSide(const std::vector<std::vector<double>>& ASignals)
        : FSignals(ASignals),
          FImage(Width, Height, QImage::Format_RGB32),
          FLow(ASignals.size()),
          FHigh(ASignals.size()),
          FPoints(ASignals.size())
    {
        Reduce();
        Draw();
    }

    // Each column's minimum and maximum, the Y range over all of them, and
    // the points: (x, minimum) and (x, maximum) for every column.
    void Reduce()
    {
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (std::size_t c = 0; c < FSignals.size(); ++c) {
            const double* y = FSignals[c].data();
            const std::size_t n = FSignals[c].size();
            std::vector<double>& low = FLow[c];
            std::vector<double>& high = FHigh[c];
            low.resize(Width);
            high.resize(Width);
            for (int j = 0; j < Width; ++j) {
                const std::size_t b = n * j / Width, e = std::max(b + 1, n * (j + 1) / Width);
                const auto [a, z] = std::minmax_element(y + b, y + e);
                low[j] = *a;
                high[j] = *z;
            }
            lo = std::min(lo, *std::min_element(low.begin(), low.end()));
            hi = std::max(hi, *std::max_element(high.begin(), high.end()));
        }
        const double scale = (Height - 1) / (hi > lo ? hi - lo : 1.0);
        for (std::size_t c = 0; c < FSignals.size(); ++c) {
            std::vector<QPoint>& points = FPoints[c];
            points.resize(2 * Width);
            for (int j = 0; j < Width; ++j) {
                points[2 * j] = QPoint(j, static_cast<int>(std::lround((hi - FLow[c][j]) * scale)));
                points[2 * j + 1] = QPoint(j, static_cast<int>(std::lround((hi - FHigh[c][j]) * scale)));
            }
        }
    }

    void Draw()
    {
        FImage.fill(Qt::black);
        QPainter painter(&FImage);
        for (std::size_t c = 0; c < FPoints.size(); ++c) {
            painter.setPen(QPen(QColor::fromHsv(static_cast<int>(c * 40 % 360), 255, 255), 1));
            painter.drawPolyline(FPoints[c].data(), static_cast<int>(FPoints[c].size()));
        }
    }

    void RepaintWithNewData()
    {
        Reduce();
        Draw();
    }

private:
    const std::vector<std::vector<double>>& FSignals;
    QImage FImage;
    std::vector<std::vector<double>> FLow, FHigh;
    std::vector<std::vector<QPoint>> FPoints;
};

// --- timing -------------------------------------------------------------------------

struct Row {
    std::vector<double> scope, qt, ratios;
};

void PrintRow(const char* ALabel, const Row& ARow, double AGoal)
{
    const double ratio = Median(ARow.ratios);
    std::printf("  %-10s scope %8.2f %8.2f   Qt %8.2f %8.2f   ratio %6.2f (goal <= %.1f) %s\n", ALabel,
                *std::min_element(ARow.scope.begin(), ARow.scope.end()), Median(ARow.scope),
                *std::min_element(ARow.qt.begin(), ARow.qt.end()), Median(ARow.qt), ratio, AGoal,
                ratio <= AGoal ? "met" : "NOT MET");
}

bool RunCase(int AChannels, int APoints, int ARounds, bool AThroughPainter)
{
    std::printf("%d channel(s) x %d points, %d x %d pixels%s\n", AChannels, APoints, Width, Height,
                AThroughPainter ? ", through QPainter" : "");
    std::fflush(stdout);
    const std::vector<std::vector<double>> series = MakeSignals(AChannels, APoints);
    ScopeSide scope(series, AThroughPainter);
    QtSide qt(series);
    if (!scope.CheckCoverage()) {
        std::printf("  FAILED: the scope did not draw the whole series\n");
        return false;
    }
    // Blocks of about 50 ms of the reference.
    const double once = BlockMs([&] { qt.RepaintWithNewData(); }, 1);
    const int repaints = std::clamp(static_cast<int>(50.0 / std::max(once, 0.01)), 1, 200);
    Row fresh, cached;
    for (int r = 0; r < ARounds; ++r) {
        const auto scopeFresh = [&] { scope.RepaintWithNewData(); };
        const auto qtFresh = [&] { qt.RepaintWithNewData(); };
        const auto scopeCached = [&] { scope.Draw(); };
        const auto qtCached = [&] { qt.Draw(); };
        const double a1 = BlockMs(scopeFresh, repaints), b1 = BlockMs(qtFresh, repaints),
                     b2 = BlockMs(qtFresh, repaints), a2 = BlockMs(scopeFresh, repaints);
        fresh.scope.insert(fresh.scope.end(), {a1, a2});
        fresh.qt.insert(fresh.qt.end(), {b1, b2});
        fresh.ratios.push_back((a1 + a2) / (b1 + b2));
        const double c1 = BlockMs(scopeCached, repaints), d1 = BlockMs(qtCached, repaints),
                     d2 = BlockMs(qtCached, repaints), c2 = BlockMs(scopeCached, repaints);
        cached.scope.insert(cached.scope.end(), {c1, c2});
        cached.qt.insert(cached.qt.end(), {d1, d2});
        cached.ratios.push_back((c1 + c2) / (d1 + d2));
    }
    std::printf("  CPU ms per repaint over %d rounds of %d repaints (min, median):\n", ARounds, repaints);
    PrintRow("new data", fresh, 1.0);
    PrintRow("cached", cached, 0.5);
    std::fflush(stdout);
    return scope.CheckCoverage();
}

int Profile(const std::string& AWhat, int AChannels, int APoints, double ASeconds, bool AThroughPainter)
{
    const bool fresh = AWhat.rfind("fresh", 0) == 0;
    const bool qt = AWhat.find(",qt") != std::string::npos;
    const std::vector<std::vector<double>> series = MakeSignals(AChannels, APoints);
    ScopeSide scope(series, AThroughPainter);
    QtSide reference(series);
    const double end = ThreadNs() + ASeconds * 1e9;
    long repaints = 0;
    for (; ThreadNs() < end; ++repaints) {
        if (qt)
            fresh ? reference.RepaintWithNewData() : reference.Draw();
        else
            fresh ? scope.RepaintWithNewData() : scope.Draw();
    }
    std::printf("%ld repaints, %.3f ms each\n", repaints, ASeconds * 1e3 / static_cast<double>(repaints));
    return 0;
}

bool Arg(const char* AArg, const char* AName, std::string& AValue)
{
    const std::size_t len = std::strlen(AName);
    if (std::strncmp(AArg, AName, len) != 0) return false;
    AValue = AArg + len;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 7;
    bool throughPainter = false;
    double seconds = 5;
    std::string profile;
    std::vector<std::pair<int, int>> cases = {{8, 100000}, {8, 1000000}, {1, 10000000}};
    std::string value;
    for (int i = 1; i < argc; ++i) {
        if (Arg(argv[i], "--rounds=", value)) {
            rounds = std::max(1, std::atoi(value.c_str()));
        } else if (Arg(argv[i], "--case=", value)) {
            int c = 0, n = 0;
            if (std::sscanf(value.c_str(), "%dx%d", &c, &n) != 2 || c < 1 || n < 2) {
                std::fprintf(stderr, "--case=CHANNELSxPOINTS\n");
                return 2;
            }
            cases = {{c, n}};
        } else if (Arg(argv[i], "--profile=", value)) {
            profile = value;
        } else if (Arg(argv[i], "--seconds=", value)) {
            seconds = std::atof(value.c_str());
        } else if (std::strcmp(argv[i], "--through-painter") == 0) {
            throughPainter = true;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    StartUpPrimitives();
    int qtArgc = 1;
    char name[] = "channel_draw_bench";
    char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    if (!profile.empty()) return Profile(profile, cases[0].first, cases[0].second, seconds, throughPainter);
    bool ok = true;
    for (const auto& [channels, points] : cases)
        ok = RunCase(channels, points, rounds, throughPainter) && ok;
    return ok ? 0 : 1;
}
