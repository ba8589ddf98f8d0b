// A linear 8-bit resize of 1280 x 720 to 640 x 480 (one, three and four
// channels), beside OpenCV's bilinear resize of the same image, both
// single-threaded.

#include "bench/primitives/bench_support.h"
#include "image/resize/resize.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <random>

namespace {

// Both sides resize the same seeded noise, built before the timed loop, into a destination made
// once. The channel count is the benchmark argument: it selects the matrix type and, on the own
// side, the routine. main registers both functions for each channel count, runs them and pairs the
// rows by a prefix that ends in that count, so the list there and the table of prefixes must
// change together.
constexpr int kSrcW = 1280, kSrcH = 720, kDstW = 640, kDstH = 480;

cv::Mat Source(int channels)
{
    cv::Mat m(kSrcH, kSrcW, CV_8UC(channels));
    std::mt19937 rng(5);
    // The inner loop runs over bytes: 1280 times the channel count, so 5120 a row for four
    // channels.
    for (int y = 0; y < kSrcH; ++y)
        for (int x = 0; x < kSrcW * channels; ++x)
            m.ptr<Ipp8u>(y)[x] = static_cast<Ipp8u>(rng());
    return m;
}

void OwnResize(benchmark::State& state)
{
    const int channels = static_cast<int>(state.range(0));
    const cv::Mat src = Source(channels);
    cv::Mat dst(kDstH, kDstW, CV_8UC(channels));
    // Any count other than 1 or 3 takes the four-channel routine, so a new count in main needs its
    // own branch here.
    const auto resize =
        channels == 1 ? own::ippiResize_8u_C1R : (channels == 3 ? own::ippiResize_8u_C3R : own::ippiResize_8u_C4R);
    for (auto _ : state) {
        // The factors are destination over source, 0.5 across and about 0.667 down. Without the
        // casts to double the integer divisions would both give 0.
        resize(src.data, {kSrcW, kSrcH}, static_cast<int>(src.step), {0, 0, kSrcW, kSrcH}, dst.data,
               static_cast<int>(dst.step), {kDstW, kDstH}, double(kDstW) / kSrcW, double(kDstH) / kSrcH, 2);
        benchmark::DoNotOptimize(dst.data);
    }
}

void OpenCvResize(benchmark::State& state)
{
    cv::setNumThreads(1);
    const int channels = static_cast<int>(state.range(0));
    const cv::Mat src = Source(channels);
    cv::Mat dst(kDstH, kDstW, CV_8UC(channels));
    for (auto _ : state) {
        // With both factors 0, OpenCV derives them from the destination size, which gives the same
        // two ratios as the own call.
        cv::resize(src, dst, dst.size(), 0, 0, cv::INTER_LINEAR);
        benchmark::DoNotOptimize(dst.data);
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (int channels : {1, 3, 4}) {
        bench::Repeated(
            benchmark::RegisterBenchmark("OwnResize", OwnResize)->Arg(channels)->Unit(benchmark::kMicrosecond));
        bench::Repeated(
            benchmark::RegisterBenchmark("OpenCvResize", OpenCvResize)->Arg(channels)->Unit(benchmark::kMicrosecond));
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("own ms", "OpenCV ms",
                         {{"Resize linear 8u C1", "OwnResize/1", "OpenCvResize/1", 1000},
                          {"Resize linear 8u C3", "OwnResize/3", "OpenCvResize/3", 1000},
                          {"Resize linear 8u C4", "OwnResize/4", "OpenCvResize/4", 1000}});
    benchmark::Shutdown();
}
