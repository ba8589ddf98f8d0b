// Geometric transforms of a 1280 x 720 image beside OpenCV, both single-threaded:
// a back perspective warp (linear, one and three channels), remap (linear, one
// channel) and an exact quarter turn.

#include "bench/primitives/bench_support.h"
#include "image/geometry/perspective.h"
#include "image/geometry/remap.h"
#include "image/geometry/rotate.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <random>

namespace {

// Each operation comes as a pair of benchmark functions, one calling the own routine and one
// calling OpenCV, and both build the same seeded noise image before their loop so that only the
// transform is timed. The two sides also share the warp matrix, the coordinate formulas and the
// destination size, so a ratio compares like work. main registers the pairs by name, runs them
// through one reporter and then hands that reporter the name prefixes that put an own row beside
// its OpenCV row. A renamed benchmark therefore needs its prefix changed as well.
constexpr int kW = 1280, kH = 720;

// A mild perspective that keeps the whole destination inside the source.
const double kBack[3][3] = {{0.9, 0.05, 20}, {0.02, 0.92, 15}, {0.00002, 0.00003, 1}};

cv::Mat Source(int type)
{
    // The fixed seed gives both sides of a pair identical pixels, and the same ones from run to
    // run.
    cv::Mat m(kH, kW, type);
    std::mt19937 rng(5);
    // The inner loop counts bytes up to the row step, not pixels, so one loop serves both types:
    // 1280 bytes a row for CV_8UC1 and 3840 for CV_8UC3.
    for (int y = 0; y < kH; ++y)
        for (std::size_t i = 0; i < m.step; ++i)
            m.ptr<Ipp8u>(y)[i] = static_cast<Ipp8u>(rng());
    return m;
}

template <int Type>
void OwnPerspective(benchmark::State& state)
{
    const cv::Mat src = Source(Type);
    cv::Mat dst(kH, kW, Type);
    // Both routines share one signature, so the choice is a plain function pointer. Any type other
    // than CV_8UC1 takes the three-channel routine, so instantiate this only with CV_8UC1 or
    // CV_8UC3.
    const auto warp = Type == CV_8UC1 ? own::ippiWarpPerspectiveBack_8u_C1R : own::ippiWarpPerspectiveBack_8u_C3R;
    for (auto _ : state) {
        warp(src.data, {kW, kH}, static_cast<int>(src.step), {0, 0, kW, kH}, dst.data, static_cast<int>(dst.step),
             {0, 0, kW, kH}, kBack, 2);
        benchmark::DoNotOptimize(dst.data);
    }
}

template <int Type>
void OpenCvPerspective(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat src = Source(Type);
    cv::Mat dst(kH, kW, Type);
    // A header over kBack, without a copy; the cast is there because the Mat constructor takes a
    // non-const pointer, and the warp only reads it.
    const cv::Mat m(3, 3, CV_64F, const_cast<double*>(&kBack[0][0]));
    for (auto _ : state) {
        // WARP_INVERSE_MAP tells OpenCV that the matrix already leads from destination to source,
        // as kBack does; without it the matrix would be inverted first. Destination corner (1279,
        // 719) gives 1207.05 / 1.04715 and 702.06 / 1.04715, about (1152.7, 670.5) in the source.
        cv::warpPerspective(src, dst, m, dst.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_TRANSPARENT);
        benchmark::DoNotOptimize(dst.data);
    }
}

struct Maps {
    cv::Mat x, y;
    Maps() : x(kH, kW, CV_32FC1), y(kH, kW, CV_32FC1)
    {
        for (int r = 0; r < kH; ++r)
            for (int c = 0; c < kW; ++c) {
                // Absolute source coordinates, mostly fractional so that interpolation has real
                // work. They stay inside the image: the last pixel, r = 719 and c = 1279, reads x
                // = 1213.91 and y = 698.945.
                x.at<float>(r, c) = static_cast<float>(c * 0.93 + 17.25 + 0.01 * r);
                y.at<float>(r, c) = static_cast<float>(r * 0.95 + 9.5 + 0.005 * c);
            }
    }
};

void OwnRemap(benchmark::State& state)
{
    const cv::Mat src = Source(CV_8UC1);
    cv::Mat dst(kH, kW, CV_8UC1);
    const Maps maps;
    for (auto _ : state) {
        own::ippiRemap_8u_C1R(src.data, {kW, kH}, static_cast<int>(src.step), {0, 0, kW, kH}, maps.x.ptr<Ipp32f>(),
                              static_cast<int>(maps.x.step), maps.y.ptr<Ipp32f>(), static_cast<int>(maps.y.step),
                              dst.data, static_cast<int>(dst.step), {kW, kH}, 2);
        benchmark::DoNotOptimize(dst.data);
    }
}

void OpenCvRemap(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat src = Source(CV_8UC1);
    cv::Mat dst(kH, kW, CV_8UC1);
    const Maps maps;
    for (auto _ : state) {
        cv::remap(src, dst, maps.x, maps.y, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
        benchmark::DoNotOptimize(dst.data);
    }
}

void OwnRotate90(benchmark::State& state)
{
    const cv::Mat src = Source(CV_8UC3);
    // Rows and columns change places: a quarter turn of 1280 x 720 is 720 wide and 1280 high.
    cv::Mat dst(kW, kH, CV_8UC3);
    for (auto _ : state) {
        // The turn sends source x to -x along the vertical axis, so the shift of kW - 1 brings it
        // back into range: x = 0 lands in row 1279 and x = 1279 in row 0. That is the
        // counterclockwise turn the OpenCV side asks for.
        own::ippiRotate_8u_C3R(src.data, {kW, kH}, static_cast<int>(src.step), {0, 0, kW, kH}, dst.data,
                               static_cast<int>(dst.step), {0, 0, kH, kW}, 90, 0, kW - 1, 1);
        benchmark::DoNotOptimize(dst.data);
    }
}

void OpenCvRotate90(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat src = Source(CV_8UC3);
    cv::Mat dst(kW, kH, CV_8UC3);
    for (auto _ : state) {
        // The destination already has the turned size and type, so OpenCV reuses its memory and no
        // allocation enters the loop.
        cv::rotate(src, dst, cv::ROTATE_90_COUNTERCLOCKWISE);
        benchmark::DoNotOptimize(dst.data);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const auto us = benchmark::kMicrosecond;
    bench::Repeated(benchmark::RegisterBenchmark("OwnPerspectiveC1", OwnPerspective<CV_8UC1>)->Unit(us));
    bench::Repeated(benchmark::RegisterBenchmark("OpenCvPerspectiveC1", OpenCvPerspective<CV_8UC1>)->Unit(us));
    bench::Repeated(benchmark::RegisterBenchmark("OwnPerspectiveC3", OwnPerspective<CV_8UC3>)->Unit(us));
    bench::Repeated(benchmark::RegisterBenchmark("OpenCvPerspectiveC3", OpenCvPerspective<CV_8UC3>)->Unit(us));
    bench::Repeated(benchmark::RegisterBenchmark("OwnRemap", OwnRemap)->Unit(us));
    bench::Repeated(benchmark::RegisterBenchmark("OpenCvRemap", OpenCvRemap)->Unit(us));
    bench::Repeated(benchmark::RegisterBenchmark("OwnRotate90", OwnRotate90)->Unit(us));
    bench::Repeated(benchmark::RegisterBenchmark("OpenCvRotate90", OpenCvRotate90)->Unit(us));
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("own ms", "OpenCV ms",
                         {{"Back perspective linear 8u C1", "OwnPerspectiveC1/", "OpenCvPerspectiveC1/", 1000},
                          {"Back perspective linear 8u C3", "OwnPerspectiveC3/", "OpenCvPerspectiveC3/", 1000},
                          {"Remap linear 8u C1", "OwnRemap/", "OpenCvRemap/", 1000},
                          {"Rotate 90 exact 8u C3", "OwnRotate90/", "OpenCvRotate90/", 1000}});
    benchmark::Shutdown();
}
