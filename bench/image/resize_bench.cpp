// A linear 8-bit one-channel resize of 1280 x 720 to 640 x 480, beside OpenCV's
// bilinear resize of the same image, both single-threaded.

#include "bench/primitives/bench_support.h"
#include "image/resize/resize.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <random>

namespace {

constexpr int kSrcW = 1280, kSrcH = 720, kDstW = 640, kDstH = 480;

cv::Mat Source()
{
    cv::Mat m(kSrcH, kSrcW, CV_8UC1);
    std::mt19937 rng(5);
    for (int y = 0; y < kSrcH; ++y)
        for (int x = 0; x < kSrcW; ++x) m.at<Ipp8u>(y, x) = static_cast<Ipp8u>(rng());
    return m;
}

void OwnResize(benchmark::State& state)
{
    const cv::Mat src = Source();
    cv::Mat dst(kDstH, kDstW, CV_8UC1);
    for (auto _ : state) {
        own::ippiResize_8u_C1R(src.data, {kSrcW, kSrcH}, static_cast<int>(src.step), {0, 0, kSrcW, kSrcH}, dst.data,
                               static_cast<int>(dst.step), {kDstW, kDstH}, double(kDstW) / kSrcW,
                               double(kDstH) / kSrcH, 2);
        benchmark::DoNotOptimize(dst.data);
    }
}

void OpenCvResize(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat src = Source();
    cv::Mat dst(kDstH, kDstW, CV_8UC1);
    for (auto _ : state) {
        cv::resize(src, dst, dst.size(), 0, 0, cv::INTER_LINEAR);
        benchmark::DoNotOptimize(dst.data);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::Repeated(benchmark::RegisterBenchmark("OwnResize", OwnResize)->Unit(benchmark::kMicrosecond));
    bench::Repeated(benchmark::RegisterBenchmark("OpenCvResize", OpenCvResize)->Unit(benchmark::kMicrosecond));
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("own ms", "OpenCV ms", {{"Resize linear 8u C1", "OwnResize/", "OpenCvResize/", 1000}});
    benchmark::Shutdown();
}
