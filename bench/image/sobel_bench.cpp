// The 3x3 horizontal Sobel with a replicated border on a 1920 x 1080 8-bit image
// into 16-bit output, beside OpenCV's Sobel (dy = 1, the same kernel and border),
// both single-threaded.

#include "bench/primitives/bench_support.h"
#include "image/filters/sobel_border.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <random>
#include <vector>

namespace {

// Both sides filter the same seeded noise image and write signed 16-bit results to a destination
// made once. The own filter also needs a work buffer, so its size is asked for and the buffer made
// before the loop, which keeps the allocation out of the timing. main registers the two runs and
// pairs them by name prefix.
constexpr int kWidth = 1920, kHeight = 1080;

cv::Mat Source()
{
    cv::Mat m(kHeight, kWidth, CV_8UC1);
    std::mt19937 rng(7);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            m.at<Ipp8u>(y, x) = static_cast<Ipp8u>(rng());
    return m;
}

void OwnSobel(benchmark::State& state)
{
    const cv::Mat src = Source();
    cv::Mat dst(kHeight, kWidth, CV_16SC1);
    int size = 0;
    // The size query must be given the same region and mask code, 33, as the filter call below,
    // since the buffer is made from its answer.
    own::ippiFilterSobelHorizGetBufferSize_8u16s_C1R({kWidth, kHeight}, 33, &size);
    std::vector<Ipp8u> buffer(size);
    for (auto _ : state) {
        // Steps are in bytes, so the 16-bit destination has a step of 3840 for its 1920 pixels.
        own::ippiFilterSobelHorizBorder_8u16s_C1R(src.data, static_cast<int>(src.step), dst.ptr<Ipp16s>(),
                                                  static_cast<int>(dst.step), {kWidth, kHeight}, 33, 1, 0,
                                                  buffer.data());
        benchmark::DoNotOptimize(dst.data);
    }
}

void OpenCvSobel(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat src = Source();
    cv::Mat dst(kHeight, kWidth, CV_16SC1);
    for (auto _ : state) {
        // The result needs 16 signed bits: the kernel weights 1, 2, 1 on each side allow values
        // from -1020 to 1020. The own side's trailing 1 and 0 are spelled out here too, after the
        // kernel size 3.
        cv::Sobel(src, dst, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
        benchmark::DoNotOptimize(dst.data);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::Repeated(benchmark::RegisterBenchmark("OwnSobel", OwnSobel)->Unit(benchmark::kMicrosecond));
    bench::Repeated(benchmark::RegisterBenchmark("OpenCvSobel", OpenCvSobel)->Unit(benchmark::kMicrosecond));
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("own ms", "OpenCV ms", {{"Sobel 3x3 8u16s 1080p", "OwnSobel/", "OpenCvSobel/", 1000}});
    benchmark::Shutdown();
}
