// The image primitives beside OpenCV, one table for the whole set: each row
// runs the own entry point (A) and OpenCV's nearest equivalent (B) on the same
// buffers in one process, single-threaded, alternated A-B-B-A after a warm-up
// pass, and reports the median times and the least and median ratio A/B over
// the rounds. Where OpenCV has no entry point of its own for a mask, the row
// uses filter2D with the same mask and says so. Pin the process to one core
// (taskset -c N) on a shared machine.
//
// Usage: bench_image_versus_opencv_bench [rounds] [label substring]
// Every own call must succeed on the whole image; a failing row ends the
// program with status 1, so a table is always the whole job.

#include "image/arithmetic/scaled_arith.h"
#include "image/colour/colour.h"
#include "image/colour/colour_models.h"
#include "image/copy/set_copy.h"
#include "image/filters/fixed_mask_filters.h"
#include "image/filters/rank_filters.h"
#include "image/filters/row_column_filters.h"
#include "image/filters/sobel_border.h"
#include "image/geometry/perspective.h"
#include "image/geometry/remap.h"
#include "image/geometry/rotate.h"
#include "image/morphology/erode_dilate.h"
#include "image/pixel/pixel_ops.h"
#include "image/pixel/point_ops.h"
#include "image/resize/resize.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// The Add functions turn each comparison into a Row, a pair of closures over the same input and
// output images, and main walks the finished list, checking, calibrating and timing one row at a
// time. The closures hold references to the one Images object, so it must outlive the list. Other
// data they need is either captured by value or kept in function-local statics, because the Add
// functions have returned by the time a row runs. Both sides of a row write to the same
// destination, so the results are overwritten and only the times are kept. kMargin covers half of
// the largest mask side, 5 / 2 = 2.
constexpr int kW = 1920, kH = 1080, kMargin = 2;

// One line of the table. own returns a status so that main can stop on a failure, while reference
// has none to give. label is also what the command line's substring is matched against, and note
// is a plain pointer, so give it a string literal or something else that lasts as long as the row.
struct Row {
    std::string label;
    std::function<IppStatus()> own;
    std::function<void()> reference;
    const char* note = "";
};

// Fills a matrix of any type with seeded bytes. The inner loop covers cols times the element size,
// for example 1924 * 3 = 5772 bytes for a three-channel frame row.
cv::Mat Noise(int rows, int cols, int type, unsigned seed)
{
    cv::Mat m(rows, cols, type);
    std::mt19937 rng(seed);
    for (int y = 0; y < rows; ++y)
        for (std::size_t i = 0; i < static_cast<std::size_t>(cols) * m.elemSize(); ++i)
            m.ptr<Ipp8u>(y)[i] = static_cast<Ipp8u>(rng());
    return m;
}

// OpenCV keeps the row step as a size_t, while the own routines take an int count of bytes.
int Step(const cv::Mat& m) { return static_cast<int>(m.step); }

// The images every row reads: a frame with a margin around the 1080p region,
// so that neighbourhood filters read real pixels on both sides, and a second
// operand for the two-image operations.
struct Images {
    // The arrays are indexed by channel count itself, so only entries 1, 3 and 4 are filled; 0 and
    // 2 stay empty matrices and must not be used.
    cv::Mat frame[5], region[5], second[5];
    cv::Mat out[5], out16;
    Images()
    {
        for (int c : {1, 3, 4}) {
            // The seeds 10 + c and 20 + c differ between frame and second, so the two operands of
            // an arithmetic row are not the same picture.
            frame[c] = Noise(kH + 2 * kMargin, kW + 2 * kMargin, CV_8UC(c), 10 + c);
            // A header into the frame, not a copy: the pixels around the region are the frame's
            // margin, and the region shares the frame's row step.
            region[c] = frame[c](cv::Rect(kMargin, kMargin, kW, kH));
            second[c] = Noise(kH, kW, CV_8UC(c), 20 + c);
            out[c] = cv::Mat(kH, kW, CV_8UC(c));
        }
        out16 = cv::Mat(kH, kW, CV_16SC1);
    }
    const Ipp8u* Src(int c) const { return region[c].ptr<Ipp8u>(); }
    // The step from one region row to the next is that of the whole frame, 1924 * c bytes and not
    // 1920 * c. Pair it with Src; the images in second have their own shorter step.
    int SrcStep(int c) const { return Step(frame[c]); }
};

using Fixed = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, ImageSize);
using Coded = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, ImageSize, int);
using Masked = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, ImageSize, ImageSize, ImagePoint);
using Morph = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, ImageSize, const Ipp8u*, ImageSize, ImagePoint);

void AddFilterRows(std::vector<Row>& rows, Images& im)
{
    // One table serves both mask sizes: a 3x3 mask reads the first 9 entries and a 5x5 mask all
    // 25. It is static because the closures use it after this function has returned.
    static const Ipp8u ones[25] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const ImageSize roi{kW, kH};
    for (int side : {3, 5})
        for (int c : {1, 3})
            for (bool dilate : {false, true}) {
                // The routine is picked while the rows are built, so the timed closure makes one
                // call through a pointer and no choice of its own.
                const Morph run = dilate ? (c == 1 ? own::ippiDilate_8u_C1R : own::ippiDilate_8u_C3R)
                                         : (c == 1 ? own::ippiErode_8u_C1R : own::ippiErode_8u_C3R);
                // Each closure captures a Mat header that shares these pixels by reference count,
                // so the kernel lives on after the loop variable is gone.
                const cv::Mat kernel = cv::Mat::ones(side, side, CV_8U);
                rows.push_back({std::string(dilate ? "dilate " : "erode ") + std::to_string(side) + "x" +
                                    std::to_string(side) + " C" + std::to_string(c),
                                [&im, run, side, c, roi] {
                                    // The start moves up side / 2 rows and left side / 2 pixels of
                                    // c bytes. For side 5 and three channels that is 2 * (5772 +
                                    // 3) = 11550 bytes, exactly the frame's first pixel, so a
                                    // larger mask would need a larger kMargin.
                                    return run(im.Src(c) - (side / 2) * (im.SrcStep(c) + c), im.SrcStep(c),
                                               im.out[c].data, Step(im.out[c]), roi, ones, {side, side},
                                               {side / 2, side / 2});
                                },
                                [&im, kernel, dilate, c] {
                                    if (dilate)
                                        cv::dilate(im.region[c], im.out[c], kernel);
                                    else
                                        cv::erode(im.region[c], im.out[c], kernel);
                                }});
            }
    // The rank and box filters share one signature on the own side; the OpenCV call is wrapped so
    // that medianBlur and blur fit the same slot.
    struct RankRow {
        const char* name;
        Masked run;
        int side;
        std::function<void(const cv::Mat&, cv::Mat&)> reference;
    };
    const RankRow rank[] = {
        {"median 3x3 C1", own::ippiFilterMedian_8u_C1R, 3,
         [](const cv::Mat& s, cv::Mat& d) { cv::medianBlur(s, d, 3); }},
        {"median 5x5 C1", own::ippiFilterMedian_8u_C1R, 5,
         [](const cv::Mat& s, cv::Mat& d) { cv::medianBlur(s, d, 5); }},
        {"box 3x3 C1", own::ippiFilterBox_8u_C1R, 3,
         [](const cv::Mat& s, cv::Mat& d) {
             cv::blur(s, d, {3, 3});
         }},
        {"box 5x5 C1", own::ippiFilterBox_8u_C1R, 5,
         [](const cv::Mat& s, cv::Mat& d) {
             cv::blur(s, d, {5, 5});
         }},
    };
    // The table is local, so the closures below capture r by value; a reference would dangle once
    // this function returns.
    for (const RankRow& r : rank)
        rows.push_back({r.name,
                        [&im, r, roi] {
                            // Source pointer and step describe the region inside the frame, and
                            // the anchor is the middle of the mask, so a 5x5 mask reaches two
                            // pixels out and uses up the whole margin.
                            return r.run(im.Src(1), im.SrcStep(1), im.out[1].data, Step(im.out[1]), roi,
                                         {r.side, r.side}, {r.side / 2, r.side / 2});
                        },
                        [&im, r] { r.reference(im.region[1], im.out[1]); }});
    for (int side : {3, 5})
        for (int c : {1, 3}) {
            // Gauss takes a mask code where the rank filters take a size and an anchor, hence the
            // other function type.
            const Coded run = c == 1 ? own::ippiFilterGauss_8u_C1R : own::ippiFilterGauss_8u_C3R;
            rows.push_back({"Gauss " + std::to_string(side) + "x" + std::to_string(side) + " C" + std::to_string(c),
                            [&im, run, side, c, roi] {
                                // The code repeats the side as two digits: 3 * 11 = 33 and 5 * 11
                                // = 55.
                                return run(im.Src(c), im.SrcStep(c), im.out[c].data, Step(im.out[c]), roi, side * 11);
                            },
                            [&im, side, c] {
                                // A sigma of 0 makes OpenCV derive it from the kernel size.
                                cv::GaussianBlur(im.region[c], im.out[c], {side, side}, 0);
                            }});
        }
    rows.push_back({"Sobel 3x3 8u16s C1",
                    [&im, roi] {
                        // Made once, on the first call of this closure, by a lambda that is run on
                        // the spot. That first call is main's untimed check, so neither the size
                        // query nor the allocation reaches the measured calls.
                        static std::vector<Ipp8u> buffer = [roi] {
                            int size = 0;
                            own::ippiFilterSobelHorizGetBufferSize_8u16s_C1R(roi, 33, &size);
                            return std::vector<Ipp8u>(static_cast<std::size_t>(size));
                        }();
                        return own::ippiFilterSobelHorizBorder_8u16s_C1R(im.Src(1), im.SrcStep(1),
                                                                         im.out16.ptr<Ipp16s>(), Step(im.out16), roi,
                                                                         33, 1, 0, buffer.data());
                    },
                    [&im] { cv::Sobel(im.region[1], im.out16, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE); }});
    // The derivative across the image this time, dx = 1 and dy = 0. With 8-bit output OpenCV
    // saturates, so negative responses become 0.
    rows.push_back({"Sobel 3x3 8u C1",
                    [&im, roi] {
                        return own::ippiFilterSobelVert_8u_C1R(im.Src(1), im.SrcStep(1), im.out[1].data,
                                                               Step(im.out[1]), roi);
                    },
                    [&im] { cv::Sobel(im.region[1], im.out[1], CV_8U, 1, 0, 3); }});
    // Masks OpenCV has no entry point for run through filter2D.
    struct MaskRow {
        const char* name;
        // Each entry fills one of two pairs: run1 and run3 for routines without a mask code,
        // coded1 and coded3 for those with one. The pair not used is null.
        Fixed run1, run3;
        Coded coded1, coded3;
        // Also the switch between the pairs: 0 selects run1 and run3, any other value is passed on
        // to coded1 and coded3.
        int code;
        std::vector<float> mask;
        // The mask above is given in whole numbers and divided by this for filter2D only.
        float divisor;
    };
    // Sharpen adds up to 16 - 8 = 8, and divided by 8 it leaves a flat area unchanged. Prewitt and
    // Laplace add up to 0, so a flat area gives 0.
    const MaskRow masks[] = {
        {"Prewitt 3x3",
         own::ippiFilterPrewittVert_8u_C1R,
         own::ippiFilterPrewittVert_8u_C3R,
         nullptr,
         nullptr,
         0,
         {1, 0, -1, 1, 0, -1, 1, 0, -1},
         1},
        {"sharpen 3x3",
         own::ippiFilterSharpen_8u_C1R,
         own::ippiFilterSharpen_8u_C3R,
         nullptr,
         nullptr,
         0,
         {-1, -1, -1, -1, 16, -1, -1, -1, -1},
         8},
        {"Laplace 3x3",
         nullptr,
         nullptr,
         own::ippiFilterLaplace_8u_C1R,
         own::ippiFilterLaplace_8u_C3R,
         33,
         {-1, -1, -1, -1, 8, -1, -1, -1, -1},
         1},
    };
    for (const MaskRow& m : masks)
        for (int c : {1, 3}) {
            // The inner Mat only borrows the vector's memory; the clone and the division leave a
            // kernel with pixels of its own, which the closure can keep after the table is gone.
            // For sharpen the centre becomes 16 / 8 = 2 and the others -0.125.
            const cv::Mat kernel = cv::Mat(3, 3, CV_32F, const_cast<float*>(m.mask.data())).clone() / m.divisor;
            rows.push_back({std::string(m.name) + " C" + std::to_string(c),
                            [&im, m, c, roi] {
                                const Ipp8u* s = im.Src(c);
                                Ipp8u* d = im.out[c].data;
                                // The choice has to follow the code, since the other pair of
                                // pointers is null for this entry.
                                if (m.code != 0)
                                    return (c == 1 ? m.coded1 : m.coded3)(s, im.SrcStep(c), d, Step(im.out[c]), roi,
                                                                          m.code);
                                // m was captured by value, so its pointers and code stay valid
                                // although the table was local to AddFilterRows.
                                return (c == 1 ? m.run1 : m.run3)(s, im.SrcStep(c), d, Step(im.out[c]), roi);
                            },
                            [&im, kernel, c] { cv::filter2D(im.region[c], im.out[c], -1, kernel); },
                            "OpenCV: filter2D with the same mask"});
        }
    for (int side : {3, 5}) {
        std::vector<Ipp32s> kernel(static_cast<std::size_t>(side * side));
        // A fixed, uneven pattern with negative weights and no symmetry. For side 3 it starts -3,
        // 4, 0, 7, so a kernel applied in the wrong direction would give another result.
        for (int i = 0; i < side * side; ++i)
            kernel[static_cast<std::size_t>(i)] = (i * 7) % 11 - 3;
        // The middle entry, index 4 of 9 or 12 of 25, is raised to 40 so that it dominates.
        kernel[static_cast<std::size_t>(side * side / 2)] = 40;
        // The sum is the divisor on both sides and so must not be 0: it is 53 for the 3x3 kernel
        // and 81 for the 5x5 one. Check it again if the pattern changes.
        int sum = 0;
        for (Ipp32s k : kernel)
            sum += k;
        cv::Mat cvKernel(side, side, CV_32F);
        // i / side is the row and i % side the column. The cast makes the division by sum a float
        // one; in integers nearly all weights would become 0.
        for (int i = 0; i < side * side; ++i)
            cvKernel.at<float>(i / side, i % side) = static_cast<float>(kernel[static_cast<std::size_t>(i)]) / sum;
        // filter2D computes a correlation, the own routine a convolution, so the kernel is turned
        // about both axes: the top row -3, 4, 0 becomes the bottom row 0, 4, -3.
        cv::flip(cvKernel, cvKernel, -1);
        for (int c : {1, 3})
            rows.push_back(
                {"convolution " + std::to_string(side) + "x" + std::to_string(side) + " C" + std::to_string(c),
                 [&im, kernel, side, sum, c, roi] {
                     const auto run = c == 1 ? own::ippiFilter_8u_C1R : own::ippiFilter_8u_C3R;
                     // The closure owns a copy of the kernel vector, so data() stays valid. The
                     // own routine gets the whole-number weights and the divisor apart, where
                     // OpenCV gets them already divided.
                     return run(im.Src(c), im.SrcStep(c), im.out[c].data, Step(im.out[c]), roi, kernel.data(),
                                {side, side}, {side / 2, side / 2}, sum);
                 },
                 [&im, cvKernel, c] { cv::filter2D(im.region[c], im.out[c], -1, cvKernel); }});
    }
}

void AddResizeRows(std::vector<Row>& rows, Images& im)
{
    // Pairs the two libraries' codes for one interpolation. The numbers are not interchangeable,
    // so each closure passes on only its own side's member.
    struct Kind {
        const char* name;
        int own, cv;
    };
    const Kind kinds[] = {{"linear", own::ResizeLinear, cv::INTER_LINEAR},
                          {"cubic", own::ResizeCubic, cv::INTER_CUBIC},
                          {"nearest", own::ResizeNearest, cv::INTER_NEAREST}};
    // Static, so that the pointers captured below still lead to live matrices when main runs the
    // rows.
    static std::vector<cv::Mat> outputs; // one per row, made once
    // Must be no less than the number of rows, because pointers to elements are kept and a
    // reallocation would leave them dangling. There are 3 kinds * 6 scales * 3 channel counts =
    // 54, which leaves room for 10 more.
    outputs.reserve(64);
    for (const Kind& k : kinds)
        for (double scale : {0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.5, 2.0})
            for (int c : {1, 3, 4}) {
                // Rounding guards against a product that falls just short of a whole number, as
                // thirds can in floating point: 1 / 3 gives 640 x 360 and 2 / 3 gives 1280 x 720.
                const int w = static_cast<int>(std::lround(kW * scale)), h = static_cast<int>(std::lround(kH * scale));
                outputs.emplace_back(h, w, CV_8UC(c));
                cv::Mat* out = &outputs.back();
                char label[64];
                // The scale is printed to two places, so a substring on the command line must use
                // 0.33 or 0.67 for the thirds.
                std::snprintf(label, sizeof label, "resize %s %.2f C%d", k.name, scale, c);
                const auto run =
                    c == 1 ? own::ippiResize_8u_C1R : (c == 3 ? own::ippiResize_8u_C3R : own::ippiResize_8u_C4R);
                rows.push_back({label,
                                [&im, run, out, w, h, c, k] {
                                    // The factors are recomputed from the rounded size and not
                                    // taken from scale, so they always match the destination that
                                    // is passed. OpenCV does the same when given zeros for its
                                    // factors.
                                    return run(im.second[c].data, {kW, kH}, Step(im.second[c]), {0, 0, kW, kH},
                                               out->data, Step(*out), {w, h}, double(w) / kW, double(h) / kH, k.own);
                                },
                                [&im, out, c, k] { cv::resize(im.second[c], *out, out->size(), 0, 0, k.cv); }});
            }
}

void AddGeometryRows(std::vector<Row>& rows, Images& im)
{
    // Maps destination to source. The far corner (1919, 1079) gives 1801.05 / 1.07075 and 1046.06
    // / 1.07075, about (1682, 977), which is inside the image.
    static const double back[3][3] = {{0.9, 0.05, 20}, {0.02, 0.92, 15}, {0.00002, 0.00003, 1}};
    // Static like the matrix above: the closures name these directly and do not capture them.
    static cv::Mat mapX(kH, kW, CV_32FC1), mapY(kH, kW, CV_32FC1);
    for (int r = 0; r < kH; ++r)
        for (int c = 0; c < kW; ++c) {
            // The last pixel, r = 1079 and c = 1919, reads x = 1812.71 and y = 1044.145, so the
            // samples stay within 1920 x 1080.
            mapX.at<float>(r, c) = static_cast<float>(c * 0.93 + 17.25 + 0.01 * r);
            mapY.at<float>(r, c) = static_cast<float>(r * 0.95 + 9.5 + 0.005 * c);
        }
    const double angle = 10;
    // A 2 x 3 matrix of doubles that turns about the centre (960, 540). Its last column holds the
    // shift that puts the centre back in place, about -79.2 across and 174.9 down for 10 degrees.
    static const cv::Mat rotation = cv::getRotationMatrix2D({kW / 2.0f, kH / 2.0f}, angle, 1.0);
    for (int c : {1, 3}) {
        // Refers to an element of Images, not to a loop local, so the closures may capture it by
        // reference.
        const cv::Mat& src = im.second[c];
        rows.push_back({"back perspective C" + std::to_string(c),
                        [&im, &src, c] {
                            const auto warp =
                                c == 1 ? own::ippiWarpPerspectiveBack_8u_C1R : own::ippiWarpPerspectiveBack_8u_C3R;
                            return warp(src.data, {kW, kH}, Step(src), {0, 0, kW, kH}, im.out[c].data, Step(im.out[c]),
                                        {0, 0, kW, kH}, back, 2);
                        },
                        [&im, &src, c] {
                            // Wraps the same table the own call reads. WARP_INVERSE_MAP below is
                            // what makes OpenCV use it from destination to source as it stands.
                            const cv::Mat m(3, 3, CV_64F, const_cast<double*>(&back[0][0]));
                            cv::warpPerspective(src, im.out[c], m, im.out[c].size(),
                                                cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_TRANSPARENT);
                        }});
        rows.push_back(
            {"rotation 10 deg C" + std::to_string(c),
             [&im, &src, c, angle] {
                 const auto rotate = c == 1 ? own::ippiRotate_8u_C1R : own::ippiRotate_8u_C3R;
                 // The own routine takes an angle and a shift instead of a matrix, so the shift is
                 // read from column 2 of the matrix OpenCV uses; both then turn about the same
                 // centre.
                 return rotate(src.data, {kW, kH}, Step(src), {0, 0, kW, kH}, im.out[c].data, Step(im.out[c]),
                               {0, 0, kW, kH}, angle, rotation.at<double>(0, 2), rotation.at<double>(1, 2), 2);
             },
             [&im, &src, c] {
                 // No WARP_INVERSE_MAP here: this matrix leads from source to destination, and
                 // OpenCV inverts it itself.
                 cv::warpAffine(src, im.out[c], rotation, im.out[c].size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
             },
             "OpenCV: warpAffine"});
        rows.push_back(
            {"remap C" + std::to_string(c),
             [&im, &src, c] {
                 const auto remap = c == 1 ? own::ippiRemap_8u_C1R : own::ippiRemap_8u_C3R;
                 // The map steps are in bytes as well, 7680 for 1920 floats.
                 return remap(src.data, {kW, kH}, Step(src), {0, 0, kW, kH}, mapX.ptr<Ipp32f>(), Step(mapX),
                              mapY.ptr<Ipp32f>(), Step(mapY), im.out[c].data, Step(im.out[c]), {kW, kH}, 2);
             },
             [&im, &src, c] { cv::remap(src, im.out[c], mapX, mapY, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT); }});
    }
}

void AddPixelRows(std::vector<Row>& rows, Images& im)
{
    const ImageSize roi{kW, kH};
    // Plain noise bytes that both sides read as R, G, B in that order.
    const cv::Mat& rgb = im.second[3];
    // OpenCV's conversion stores Cr before Cb, so the two outputs are not meant to be compared
    // byte for byte; the row compares the work.
    rows.push_back({"RGB to YCbCr C3",
                    [&im, &rgb, roi] {
                        return own::ippiRGBToYCbCr_8u_C3R(rgb.data, Step(rgb), im.out[3].data, Step(im.out[3]), roi);
                    },
                    [&im, &rgb] { cv::cvtColor(rgb, im.out[3], cv::COLOR_RGB2YCrCb); }});
    // The FULL variant spreads the hue over the whole 8-bit range, where OpenCV's ordinary one
    // stops below 180.
    rows.push_back({"RGB to HSV C3",
                    [&im, &rgb, roi] {
                        return own::ippiRGBToHSV_8u_C3R(rgb.data, Step(rgb), im.out[3].data, Step(im.out[3]), roi);
                    },
                    [&im, &rgb] { cv::cvtColor(rgb, im.out[3], cv::COLOR_RGB2HSV_FULL); }});
    rows.push_back({"colour to grey C3",
                    [&im, &rgb, roi] {
                        return own::ippiColorToGray_8u_C3C1R(rgb.data, Step(rgb), im.out[1].data, Step(im.out[1]), roi,
                                                             nullptr);
                    },
                    [&im, &rgb] { cv::cvtColor(rgb, im.out[1], cv::COLOR_RGB2GRAY); }});
    // Each row holds three channel weights and an offset. The weights of a row add up to 1, so a
    // grey pixel of 100 becomes 104, 97 and 101.
    static const Ipp32f twist[3][4] = {{0.5f, 0.3f, 0.2f, 4}, {0.1f, 0.8f, 0.1f, -3}, {0.2f, 0.2f, 0.6f, 1}};
    rows.push_back({"colour twist C3",
                    [&im, &rgb, roi] {
                        return own::ippiColorTwist32f_8u_C3R(rgb.data, Step(rgb), im.out[3].data, Step(im.out[3]), roi,
                                                             twist);
                    },
                    [&im, &rgb] {
                        // With 4 columns for 3 channels, cv::transform takes the last column as
                        // the offset, which is the layout of twist.
                        const cv::Mat m(3, 4, CV_32F, const_cast<Ipp32f*>(&twist[0][0]));
                        cv::transform(rgb, im.out[3], m);
                    },
                    "OpenCV: transform"});
    // The own routine takes values with a list of levels, OpenCV a direct table of 256 entries.
    // The 257th level, 256, closes the interval of the largest byte.
    static std::vector<Ipp32s> values(257), levels(257);
    static cv::Mat table(1, 256, CV_8U);
    // Levels one apart give each byte value an entry of its own. The values are a shuffle of 0 to
    // 255, since 37 is odd: 0 gives 11, 1 gives 48 and 7 gives 270 & 255 = 14.
    for (int i = 0; i < 257; ++i)
        levels[static_cast<std::size_t>(i)] = i, values[static_cast<std::size_t>(i)] = (i * 37 + 11) & 255;
    // Copied from values, so both sides look up the same mapping.
    for (int i = 0; i < 256; ++i)
        table.at<Ipp8u>(i) = static_cast<Ipp8u>(values[static_cast<std::size_t>(i)]);
    rows.push_back({"lookup table C1",
                    [&im, roi] {
                        return own::ippiLUT_8u_C1R(im.second[1].data, Step(im.second[1]), im.out[1].data,
                                                   Step(im.out[1]), roi, values.data(), levels.data(), 257);
                    },
                    [&im] { cv::LUT(im.second[1], table, im.out[1]); }});
    // Passed as both the threshold and the replacement, so anything above 128 becomes 128. That is
    // what THRESH_TRUNC does on the other side, where the 255 is ignored.
    static const Ipp8u limit[3] = {128, 128, 128};
    rows.push_back({"threshold C3",
                    [&im, &rgb, roi] {
                        return own::ippiThreshold_GTVal_8u_C3R(rgb.data, Step(rgb), im.out[3].data, Step(im.out[3]),
                                                               roi, limit, limit);
                    },
                    [&im, &rgb] { cv::threshold(rgb, im.out[3], 128, 255, cv::THRESH_TRUNC); }});
    // 256 bins have 257 boundaries, hence the two sizes.
    static std::vector<Ipp32s> hist(256), histLevels(257);
    static cv::Mat cvHist;
    rows.push_back({"histogram C1",
                    [&im] {
                        return own::ippiHistogramEven_8u_C1R(im.second[1].data, Step(im.second[1]), {kW, kH},
                                                             hist.data(), histLevels.data(), 257, 0, 256);
                    },
                    [&im] {
                        const int channels[] = {0}, bins[] = {256};
                        // The upper end is exclusive in calcHist, so it has to be 256 for the byte
                        // 255 to be counted.
                        const float range[] = {0, 256};
                        const float* ranges[] = {range};
                        cv::calcHist(&im.second[1], 1, channels, cv::Mat(), cvHist, 1, bins, ranges);
                    }});
    using Two = IppStatus (*)(const Ipp8u*, int, const Ipp8u*, int, Ipp8u*, int, IppiSize, int);
    struct Arith {
        const char* name;
        Two run1, run3;
        // The number of bits the own result is scaled down by; the OpenCV call has to carry the
        // same factor itself.
        int scale;
        std::function<void(const cv::Mat&, const cv::Mat&, cv::Mat&)> reference;
    };
    // Subtraction takes the first operand from the second on the own side, so the OpenCV call
    // swaps its arguments. A scale of 8 divides by 256, matched by the factor 1.0 / 256: 200 * 100
    // = 20000 gives 78.
    const Arith arith[] = {
        {"Add sf 0", own::ippiAdd_8u_C1RSfs, own::ippiAdd_8u_C3RSfs, 0,
         [](const cv::Mat& a, const cv::Mat& b, cv::Mat& d) { cv::add(a, b, d); }},
        {"Sub sf 0", own::ippiSub_8u_C1RSfs, own::ippiSub_8u_C3RSfs, 0,
         [](const cv::Mat& a, const cv::Mat& b, cv::Mat& d) { cv::subtract(b, a, d); }},
        {"Mul sf 8", own::ippiMul_8u_C1RSfs, own::ippiMul_8u_C3RSfs, 8,
         [](const cv::Mat& a, const cv::Mat& b, cv::Mat& d) { cv::multiply(a, b, d, 1.0 / 256); }},
    };
    for (const Arith& a : arith)
        for (int c : {1, 3})
            rows.push_back({std::string(a.name) + " C" + std::to_string(c),
                            [&im, a, c, roi] {
                                // The operands have different steps, 1924 * c for the region and
                                // 1920 * c for the second image, so each pointer must go with its
                                // own.
                                return (c == 1 ? a.run1 : a.run3)(im.Src(c), im.SrcStep(c), im.second[c].data,
                                                                  Step(im.second[c]), im.out[c].data, Step(im.out[c]),
                                                                  roi, a.scale);
                            },
                            [&im, a, c] { a.reference(im.region[c], im.second[c], im.out[c]); }});
}

// Copies, one-dimensional float kernels, the float sum and the 32-bit palette.
void AddRowAndElementRows(std::vector<Row>& rows, Images& im)
{
    const ImageSize roi{kW, kH};
    rows.push_back({"copy C3",
                    [&im, roi] {
                        return own::ippiCopy_8u_C3R(im.second[3].data, Step(im.second[3]), im.out[3].data,
                                                    Step(im.out[3]), roi);
                    },
                    [&im] { im.second[3].copyTo(im.out[3]); }});
    // A symmetric kernel: the convolution and OpenCV's correlation agree.
    static const Ipp32f taps[5] = {1.0f / 16, 4.0f / 16, 6.0f / 16, 4.0f / 16, 1.0f / 16};
    // This header and the next view the same five weights, once as a row and once as a column.
    // They add up to 1, so brightness is kept.
    static const cv::Mat rowKernel(1, 5, CV_32F, const_cast<Ipp32f*>(taps));
    static const cv::Mat columnKernel(5, 1, CV_32F, const_cast<Ipp32f*>(taps));
    using Filter1D = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, IppiSize, const Ipp32f*, int, int);
    for (bool column : {false, true})
        for (int c : {1, 3}) {
            // Row and column filters share one signature, so direction and channel count only
            // select the pointer.
            const Filter1D run = column ? (c == 1 ? own::ippiFilterColumn32f_8u_C1R : own::ippiFilterColumn32f_8u_C3R)
                                        : (c == 1 ? own::ippiFilterRow32f_8u_C1R : own::ippiFilterRow32f_8u_C3R);
            rows.push_back(
                {std::string(column ? "column" : "row") + " filter 32f 5 taps C" + std::to_string(c),
                 [&im, run, c, roi] {
                     // Five taps with the anchor on the middle one, index 2, reach two pixels to
                     // either side, which the frame's margin supplies.
                     return run(im.Src(c), im.SrcStep(c), im.out[c].data, Step(im.out[c]), roi, taps, 5, 2);
                 },
                 [&im, column, c] { cv::filter2D(im.region[c], im.out[c], -1, column ? columnKernel : rowKernel); },
                 "OpenCV: filter2D with the same kernel"});
        }
    // The filters whose work rows are sized in 64 bits.
    const cv::Mat square = cv::Mat::ones(3, 3, CV_8U);
    rows.push_back({"box 3x3 C3",
                    [&im, roi] {
                        return own::ippiFilterBox_8u_C3R(im.Src(3), im.SrcStep(3), im.out[3].data, Step(im.out[3]), roi,
                                                         {3, 3}, {1, 1});
                    },
                    [&im] {
                        cv::blur(im.region[3], im.out[3], {3, 3});
                    }});
    // The maximum over a full 3x3 square is the same operation as a dilation with a mask of ones,
    // and the minimum in the next row is an erosion.
    rows.push_back({"maximum 3x3 C1",
                    [&im, roi] {
                        return own::ippiFilterMax_8u_C1R(im.Src(1), im.SrcStep(1), im.out[1].data, Step(im.out[1]), roi,
                                                         {3, 3}, {1, 1});
                    },
                    [&im, square] { cv::dilate(im.region[1], im.out[1], square); }});
    rows.push_back({"minimum 3x3 C3",
                    [&im, roi] {
                        return own::ippiFilterMin_8u_C3R(im.Src(3), im.SrcStep(3), im.out[3].data, Step(im.out[3]), roi,
                                                         {3, 3}, {1, 1});
                    },
                    [&im, square] { cv::erode(im.region[3], im.out[3], square); }});
    // Static because the closures of the sum row use it without a capture; it is filled once,
    // here, and the conversion is not timed.
    static cv::Mat floats;
    // Scales the bytes to the range 0 to 1.
    im.second[1].convertTo(floats, CV_32F, 1.0 / 255);
    // Both sides store their result here, so each call has a visible effect.
    static Ipp64f sum = 0;
    rows.push_back({"sum 32f C1",
                    [roi] { return own::ippiSum_32f_C1R(floats.ptr<Ipp32f>(), Step(floats), roi, &sum, 0); },
                    [] { sum = cv::sum(floats)[0]; }});
    static Ipp32u palette[256];
    // cvPalette is a header over palette, not a copy, so the values written below are seen by both
    // sides. CV_32S stands in for the unsigned type, as a lookup only moves 32-bit words.
    static cv::Mat cvPalette(1, 256, CV_32S, palette), words(kH, kW, CV_32S);
    // The multiplication repeats one byte four times: index 0 gives 0xFFFFFFFF, 254 gives
    // 0x01010101 and 255 gives 0.
    for (int i = 0; i < 256; ++i)
        palette[i] = 0x01010101u * static_cast<Ipp32u>(255 - i);
    rows.push_back({"palette 8u32u C1",
                    [&im, roi] {
                        return own::ippiLUTPalette_8u32u_C1R(im.second[1].data, Step(im.second[1]), words.ptr<Ipp32u>(),
                                                             Step(words), roi, palette, 8);
                    },
                    [&im] { cv::LUT(im.second[1], cvPalette, words); }});
}

// Mean wall time of one call over a block of repeats, which must be at least 1. Reading the clock
// once for the whole block keeps its cost small beside short operations, and the std::function
// call weighs on both sides alike.
double Seconds(const std::function<void()>& f, int repeats)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
}

// Sorts its own copy, so the caller's list keeps its order. An odd count gives the middle value,
// an even one the mean of the two middle ones: 4, 1, 3, 2 gives 2.5. The list must not be empty,
// which main ensures by running at least one round.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number, and the maximum turns that, like a negative
    // count, into one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string only = argc > 2 ? argv[2] : "";
    // 0 switches OpenCV's threading off, so its functions run in the calling thread.
    cv::setNumThreads(0);
    // Declared before rows so that it is destroyed after them; the closures keep references to it.
    Images im;
    std::vector<Row> rows;
    // The order of these calls is the order of the table. They only build closures and input data;
    // no operation is measured yet.
    AddFilterRows(rows, im);
    AddResizeRows(rows, im);
    AddGeometryRows(rows, im);
    AddPixelRows(rows, im);
    AddRowAndElementRows(rows, im);
    std::printf("%d x %d 8-bit images, OpenCV %s with %d thread(s), %d rounds of A-B-B-A per row\n", kW, kH, CV_VERSION,
                cv::getNumThreads(), rounds);
    std::printf("%-28s %10s %10s %9s %9s\n", "", "own ms", "OpenCV ms", "min", "median");
    int run = 0;
    for (const Row& row : rows) {
        if (!only.empty() && row.label.find(only) == std::string::npos) continue;
        const IppStatus status = row.own(); // warms the caches and checks the whole image was done
        // A row skipped by the substring is not checked, so the status covers the rows selected.
        if (status != 0) {
            std::printf("%s: the own call failed with status %d\n", row.label.c_str(), status);
            return 1;
        }
        // The OpenCV side gets its untimed first call too, so neither side pays alone for cold
        // caches or first-use setup.
        row.reference();
        // Drops the status to fit Seconds; the call has already been checked once with the same
        // arguments.
        const std::function<void()> a = [&row] { row.own(); };
        const std::function<void()> b = row.reference;
        // Each timed sample takes at least 10 ms.
        const double once = std::max(Seconds(a, 1), Seconds(b, 1));
        // The slower side sets the count, and both sides use it. At 2 ms a call that makes 5
        // repeats; at 25 ms the quotient 0.4 is cut to 0 and raised to 1. The floor of a
        // microsecond avoids a division by zero and limits the count to about 10 000.
        const int repeats = std::max(1, static_cast<int>(0.01 / std::max(once, 1e-6)));
        std::vector<double> ratios, ownTimes, referenceTimes;
        for (int r = 0; r < rounds; ++r) {
            // The declarations are evaluated from left to right, which gives the A-B-B-A order. A
            // steady drift then cancels out: times of 10, 11, 12 and 13 add up to 23 for either
            // side, a ratio of 1.
            const double a1 = Seconds(a, repeats), b1 = Seconds(b, repeats), b2 = Seconds(b, repeats),
                         a2 = Seconds(a, repeats);
            ownTimes.push_back((a1 + a2) / 2);
            referenceTimes.push_back((b1 + b2) / 2);
            ratios.push_back((a1 + a2) / (b1 + b2));
        }
        // The last figure is the median of the rounds' ratios, not the ratio of the two median
        // times, so it need not equal the quotient of the columns before it.
        std::printf("%-28s %10.3f %10.3f %9.2f %9.2f  %s\n", row.label.c_str(), Median(ownTimes) * 1e3,
                    Median(referenceTimes) * 1e3, *std::min_element(ratios.begin(), ratios.end()), Median(ratios),
                    row.note);
        // Shows each row as soon as it is done, even when the output goes to a file or a pipe.
        std::fflush(stdout);
        ++run;
    }
    std::printf("%d of %zu rows run\n", run, rows.size());
    // A substring that matches no label counts as a failure, so a mistyped one does not pass for a
    // finished run.
    return run == 0 ? 1 : 0;
}
