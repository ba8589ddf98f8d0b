// The 3x3 median and the 5x5 box mean of a 1920 x 1080 8-bit image beside
// OpenCV's medianBlur and blur, both single-threaded. The own filters read the
// frame around the region, so they run on the interior of a slightly larger
// image; OpenCV fills its border itself.

#include "bench/primitives/bench_support.h"
#include "image/filters/rank_filters.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <random>

namespace {

// Two function templates carry the whole comparison: one takes the own filter and its mask side as
// template arguments, the other takes an OpenCV call as a runtime argument. Both fill a seeded
// noise image before the loop and write a 1920 x 1080 result. kMargin must be at least half the
// largest mask side, which is 2 for the 5x5 box. main registers the four runs and pairs them by
// name prefix.
constexpr int kWidth = 1920, kHeight = 1080, kMargin = 2;

cv::Mat Source(int margin)
{
    // The margin is added on both sides: 2 gives 1924 x 1084, and 0 gives the bare image the
    // OpenCV side uses.
    cv::Mat m(kHeight + 2 * margin, kWidth + 2 * margin, CV_8UC1);
    std::mt19937 rng(7);
    for (int y = 0; y < m.rows; ++y)
        for (int x = 0; x < m.cols; ++x)
            m.at<Ipp8u>(y, x) = static_cast<Ipp8u>(rng());
    return m;
}

template <IppStatus (*Filter)(const Ipp8u*, int, Ipp8u*, int, ImageSize, ImageSize, ImagePoint), int Side>
void Own(benchmark::State& state)
{
    const cv::Mat src = Source(kMargin);
    cv::Mat dst(kHeight, kWidth, CV_8UC1);
    for (auto _ : state) {
        // The source pointer starts at the interior, but the step stays that of the larger image,
        // 1924 bytes, so the filter can reach the pixels around the region. The anchor Side / 2 is
        // the middle of the mask: 1 for side 3 and 2 for side 5.
        Filter(src.ptr<Ipp8u>(kMargin, kMargin), static_cast<int>(src.step), dst.data, static_cast<int>(dst.step),
               {kWidth, kHeight}, {Side, Side}, {Side / 2, Side / 2});
        benchmark::DoNotOptimize(dst.data);
    }
}

template <class Run>
void OpenCv(benchmark::State& state, Run run)
{
    // The thread count is a setting of the whole process, so it also holds for OpenCV runs that
    // follow.
    cv::setNumThreads(1);
    const cv::Mat src = Source(0);
    cv::Mat dst(kHeight, kWidth, CV_8UC1);
    for (auto _ : state) {
        run(src, dst);
        benchmark::DoNotOptimize(dst.data);
    }
}

} // namespace

int main(int argc, char** argv)
{
    using benchmark::RegisterBenchmark;
    bench::Repeated(
        RegisterBenchmark("OwnMedian3", Own<own::ippiFilterMedian_8u_C1R, 3>)->Unit(benchmark::kMicrosecond));
    // Naming the function pointer type lets one instantiation of OpenCv serve both filters; the
    // lambdas convert to it because they capture nothing.
    bench::Repeated(RegisterBenchmark("OpenCvMedian3", OpenCv<void (*)(const cv::Mat&, cv::Mat&)>,
                                      [](const cv::Mat& s, cv::Mat& d) { cv::medianBlur(s, d, 3); })
                        ->Unit(benchmark::kMicrosecond));
    bench::Repeated(RegisterBenchmark("OwnBox5", Own<own::ippiFilterBox_8u_C1R, 5>)->Unit(benchmark::kMicrosecond));
    bench::Repeated(
        RegisterBenchmark("OpenCvBox5", OpenCv<void (*)(const cv::Mat&, cv::Mat&)>, [](const cv::Mat& s, cv::Mat& d) {
            cv::blur(s, d, {5, 5});
        })->Unit(benchmark::kMicrosecond));
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("own ms", "OpenCV ms",
                         {{"median 3x3 8u 1080p", "OwnMedian3/", "OpenCvMedian3/", 1000},
                          {"box 5x5 8u 1080p", "OwnBox5/", "OpenCvBox5/", 1000}});
    benchmark::Shutdown();
}
