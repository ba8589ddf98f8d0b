/*
 * Runs each pixel operation over random images and compares every element with a simple scalar
 * reference. Tables of forms pair a call with its reference, and one sweep function fills the
 * images, runs the form and checks results, unprocessed channels and guards. The scaled table is
 * built once per scale factor; the other holds forms without one. Separate tests compare in-place
 * with two-source forms, copies between layouts, and set and mirror. The random generators have
 * fixed seeds, so a failure repeats, but adding or reordering forms changes the data later forms
 * get.
 */
#include <gtest/gtest.h>

#include "image/arithmetic/const_arith.h"
#include "image/arithmetic/logic_shift.h"
#include "image/arithmetic/scaled_arith.h"
#include "image/copy/set_copy.h"
#include "tests/image/image_kit.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace pixel_ops_sweep_test {

using namespace own;
using image_test::GuardedImage;

namespace {

// Reference per channel: expected byte from (channel, src1 element, second element).
using Ref = std::function<int(int, int, int)>;
// Runs a form on (src1, second operand / source-destination, destination).
using Run = std::function<IppStatus(const Ipp8u*, int, Ipp8u*, int, Ipp8u*, int, IppiSize)>;

// One operation to sweep. stride is the number of elements per pixel and count the number it
// processes: AC4 forms have 4 and 3, and their fourth element must keep its old value. run gets
// all three images, and in-place forms ignore the last one.
struct Form {
    std::string name;
    int stride, count;
    bool inPlace; // the second operand is also the destination
    Run run;
    Ref ref;
};

// Scales an exact result by 2^-sf, rounds halves to even and clamps to 255. v must not be
// negative, since there is no lower clamp and the remainder test assumes it; callers cut negative
// differences to 0 first.
int Sfs(long long v, int sf)
{
    long long q;
    if (sf >= 0) {
        const long long den = 1LL << sf;
        q = v / den;
        const long long r = v % den;
        // Rounds up above a half, or on a half when q is odd. With sf 1, 3 gives q = 1 and r = 1
        // and becomes 2, while 5 gives q = 2 and r = 1 and stays 2.
        if (2 * r > den || (2 * r == den && (q & 1))) ++q;
    } else {
        // A negative factor scales up: 100 with sf -2 becomes 400, which the clamp below turns
        // into 255.
        q = v << -sf;
    }
    return static_cast<int>(q > 255 ? 255 : q);
}

// One constant per channel: 0 clears products and leaves sums unchanged, and 200 pushes many
// results past either end of the range. The fourth is used by C4 forms only.
const Ipp8u kC[4] = {3, 0, 200, 17};
// Shift counts per channel. 0 must leave the channel as it is, and 9 is past the width of a byte
// and must clear it.
const Ipp32u kShift[4] = {1, 0, 9, 7};

// These wrap a library form in the common signature. SF comes from the enclosing template, so they
// work only inside ScaledForms; they are undefined after it and defined again without a scale
// factor.
#define TWO(f)                                                                                                         \
    [](const Ipp8u* a, int as, Ipp8u* b, int bs, Ipp8u* d, int ds, IppiSize r) { return f(a, as, b, bs, d, ds, r, SF); }
// The in-place wrapper drops the destination arguments: the form reads a and b and writes its
// result over b.
#define INPL(f) [](const Ipp8u* a, int as, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) { return f(a, as, b, bs, r, SF); }

// Builds the table of scaled forms for one factor. SF is a template argument, so the wrappers and
// references can use it without capturing anything.
template <int SF>
std::vector<Form> ScaledForms()
{
    const Ref add = [](int, int a, int b) { return Sfs(a + b, SF); };
    // The first source is subtracted from the second. The cut to 0 comes before scaling, which Sfs
    // needs.
    const Ref sub = [](int, int a, int b) { return Sfs(b > a ? b - a : 0, SF); };
    const Ref mul = [](int, int a, int b) { return Sfs(a * b, SF); };
    const Ref div = [](int, int a, int b) {
        // Division by zero saturates to 255 before any scaling, and 0 / 0 gives 0.
        if (a == 0) return b ? 255 : 0;
        // The factor goes into the numerator or denominator, so rounding happens only once. For 11
        // / 4 with SF 1 this is 11 / 8, which rounds to 1; rounding 2.75 to 3 first and then
        // halving would give 2.
        const long long num = static_cast<long long>(b) << (SF < 0 ? -SF : 0), den = static_cast<long long>(a)
                                                                                     << (SF > 0 ? SF : 0);
        long long q = num / den, r = num % den;
        if (2 * r > den || (2 * r == den && (q & 1))) ++q;
        return static_cast<int>(q > 255 ? 255 : q);
    };
    // Squares take the second operand, since the sweep lets that image double as the destination
    // of in-place forms.
    const Ref sqr = [](int, int, int b) { return Sfs(b * b, SF); };
    const std::string s = " sf " + std::to_string(SF);
    return {
        {"Add C1" + s, 1, 1, false, TWO(ippiAdd_8u_C1RSfs), add},
        {"Add C3" + s, 3, 3, false, TWO(ippiAdd_8u_C3RSfs), add},
        {"Add C4" + s, 4, 4, false, TWO(ippiAdd_8u_C4RSfs), add},
        {"Add AC4" + s, 4, 3, false, TWO(ippiAdd_8u_AC4RSfs), add},
        {"Add C3I" + s, 3, 3, true, INPL(ippiAdd_8u_C3IRSfs), add},
        {"Add AC4I" + s, 4, 3, true, INPL(ippiAdd_8u_AC4IRSfs), add},
        {"Sub C1" + s, 1, 1, false, TWO(ippiSub_8u_C1RSfs), sub},
        {"Sub C3" + s, 3, 3, false, TWO(ippiSub_8u_C3RSfs), sub},
        {"Sub AC4" + s, 4, 3, false, TWO(ippiSub_8u_AC4RSfs), sub},
        {"Sub C3I" + s, 3, 3, true, INPL(ippiSub_8u_C3IRSfs), sub},
        {"Sub AC4I" + s, 4, 3, true, INPL(ippiSub_8u_AC4IRSfs), sub},
        {"Mul C1" + s, 1, 1, false, TWO(ippiMul_8u_C1RSfs), mul},
        {"Mul C3" + s, 3, 3, false, TWO(ippiMul_8u_C3RSfs), mul},
        {"Mul AC4" + s, 4, 3, false, TWO(ippiMul_8u_AC4RSfs), mul},
        {"Mul C3I" + s, 3, 3, true, INPL(ippiMul_8u_C3IRSfs), mul},
        {"Mul AC4I" + s, 4, 3, true, INPL(ippiMul_8u_AC4IRSfs), mul},
        {"Div C1" + s, 1, 1, false, TWO(ippiDiv_8u_C1RSfs), div},
        {"Div C3" + s, 3, 3, false, TWO(ippiDiv_8u_C3RSfs), div},
        {"Div AC4" + s, 4, 3, false, TWO(ippiDiv_8u_AC4RSfs), div},
        {"Div C3I" + s, 3, 3, true, INPL(ippiDiv_8u_C3IRSfs), div},
        {"Div AC4I" + s, 4, 3, true, INPL(ippiDiv_8u_AC4IRSfs), div},
        {"Sqr C3" + s, 3, 3, false,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u* d, int ds, IppiSize r) {
             // The source is b here and the result goes to d, so the in-place and two-image
             // squares share one reference.
             return ippiSqr_8u_C3RSfs(b, bs, d, ds, r, SF);
         },
         sqr},
        {"Sqr AC4" + s, 4, 3, false,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u* d, int ds, IppiSize r) {
             return ippiSqr_8u_AC4RSfs(b, bs, d, ds, r, SF);
         },
         sqr},
        {"Sqr C3I" + s, 3, 3, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) { return ippiSqr_8u_C3IRSfs(b, bs, r, SF); },
         sqr},
        {"Sqr AC4I" + s, 4, 3, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) { return ippiSqr_8u_AC4IRSfs(b, bs, r, SF); },
         sqr},
        {"AddC C3" + s, 3, 3, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) {
             // Constants are passed ahead of the image, and the reference picks the one of its
             // channel.
             return ippiAddC_8u_C3IRSfs(kC, b, bs, r, SF);
         },
         [](int c, int, int b) { return Sfs(b + kC[c], SF); }},
        {"AddC AC4" + s, 4, 3, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) {
             return ippiAddC_8u_AC4IRSfs(kC, b, bs, r, SF);
         },
         [](int c, int, int b) { return Sfs(b + kC[c], SF); }},
        {"AddC C4" + s, 4, 4, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) {
             // The C4 form is the one that reaches kC[3]: its fourth channel is an ordinary one
             // and gets 17 added.
             return ippiAddC_8u_C4IRSfs(kC, b, bs, r, SF);
         },
         [](int c, int, int b) { return Sfs(b + kC[c], SF); }},
        {"SubC C3" + s, 3, 3, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) {
             // The pixel is the left operand: in channel 2, 150 - 200 is cut to 0 and 250 - 200
             // gives 50.
             return ippiSubC_8u_C3IRSfs(kC, b, bs, r, SF);
         },
         [](int c, int, int b) { return Sfs(b > kC[c] ? b - kC[c] : 0, SF); }},
        {"SubC C4" + s, 4, 4, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) {
             return ippiSubC_8u_C4IRSfs(kC, b, bs, r, SF);
         },
         [](int c, int, int b) { return Sfs(b > kC[c] ? b - kC[c] : 0, SF); }},
        {"MulC C3" + s, 3, 3, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) {
             // Channel 1 is multiplied by 0 and must come out as 0 at any factor.
             return ippiMulC_8u_C3IRSfs(kC, b, bs, r, SF);
         },
         [](int c, int, int b) { return Sfs(b * kC[c], SF); }},
        {"MulC AC4" + s, 4, 3, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) {
             return ippiMulC_8u_AC4IRSfs(kC, b, bs, r, SF);
         },
         [](int c, int, int b) { return Sfs(b * kC[c], SF); }},
        {"MulC C4" + s, 4, 4, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) {
             return ippiMulC_8u_C4IRSfs(kC, b, bs, r, SF);
         },
         [](int c, int, int b) { return Sfs(b * kC[c], SF); }},
    };
}

#undef TWO
#undef INPL
// The same wrapper names again for forms that take no scale factor.
#define TWO(f)                                                                                                         \
    [](const Ipp8u* a, int as, Ipp8u* b, int bs, Ipp8u* d, int ds, IppiSize r) { return f(a, as, b, bs, d, ds, r); }
#define INPL(f) [](const Ipp8u* a, int as, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) { return f(a, as, b, bs, r); }
// For one image and a constant: the source is b, the constant follows it and the result goes to d.
// The in-place variant below passes the constant first instead.
#define UNARY(f, arg)                                                                                                  \
    [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u* d, int ds, IppiSize r) { return f(b, bs, arg, d, ds, r); }
#define UNARY_I(f, arg) [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) { return f(arg, b, bs, r); }

// Builds the table of logic, shift, NOT, scaled-product and absolute-difference forms, whose
// results need no Sfs.
std::vector<Form> OtherForms()
{
    const Ref orR = [](int, int a, int b) { return a | b; };
    const Ref andR = [](int, int a, int b) { return a & b; };
    const Ref xorR = [](int, int a, int b) { return a ^ b; };
    // Integer division cuts the fraction off, unlike the rounding of Sfs: 254 * 254 / 255 is
    // 253.003 and gives 253, and 1 * 254 / 255 gives 0.
    const Ref scale = [](int, int a, int b) { return a * b / 255; };
    // Bits shifted out of the byte are lost, not saturated: 200 << 1 is 400 and leaves 144. Counts
    // of 8 or more give 0.
    const Ref lsh = [](int c, int, int b) { return kShift[c] >= 8 ? 0 : (b << kShift[c]) & 255; };
    const Ref rsh = [](int c, int, int b) { return kShift[c] >= 8 ? 0 : b >> kShift[c]; };
    const Ref notR = [](int, int, int b) { return 255 - b; };
    const Ref orC = [](int c, int, int b) { return b | kC[c]; };
    const Ref andC = [](int c, int, int b) { return b & kC[c]; };
    const Ref xorC = [](int c, int, int b) { return b ^ kC[c]; };
    const Ref mulCS = [](int c, int, int b) { return b * kC[c] / 255; };
    // The single-channel forms take one constant by value, so their reference always uses kC[0].
    const Ref mulCS1 = [](int, int, int b) { return b * kC[0] / 255; };
    return {
        {"Or C1", 1, 1, false, TWO(ippiOr_8u_C1R), orR},
        {"Or C3", 3, 3, false, TWO(ippiOr_8u_C3R), orR},
        {"Or AC4", 4, 3, false, TWO(ippiOr_8u_AC4R), orR},
        {"Or C1I", 1, 1, true, INPL(ippiOr_8u_C1IR), orR},
        {"Or C3I", 3, 3, true, INPL(ippiOr_8u_C3IR), orR},
        {"Or C4I", 4, 4, true, INPL(ippiOr_8u_C4IR), orR},
        {"Or AC4I", 4, 3, true, INPL(ippiOr_8u_AC4IR), orR},
        {"And C1", 1, 1, false, TWO(ippiAnd_8u_C1R), andR},
        {"And C3", 3, 3, false, TWO(ippiAnd_8u_C3R), andR},
        {"And AC4", 4, 3, false, TWO(ippiAnd_8u_AC4R), andR},
        {"And C1I", 1, 1, true, INPL(ippiAnd_8u_C1IR), andR},
        {"And C3I", 3, 3, true, INPL(ippiAnd_8u_C3IR), andR},
        {"And C4I", 4, 4, true, INPL(ippiAnd_8u_C4IR), andR},
        {"And AC4I", 4, 3, true, INPL(ippiAnd_8u_AC4IR), andR},
        {"Xor C1", 1, 1, false, TWO(ippiXor_8u_C1R), xorR},
        {"Xor C3", 3, 3, false, TWO(ippiXor_8u_C3R), xorR},
        {"Xor AC4", 4, 3, false, TWO(ippiXor_8u_AC4R), xorR},
        {"Xor C1I", 1, 1, true, INPL(ippiXor_8u_C1IR), xorR},
        {"Xor C3I", 3, 3, true, INPL(ippiXor_8u_C3IR), xorR},
        {"Xor C4I", 4, 4, true, INPL(ippiXor_8u_C4IR), xorR},
        {"Xor AC4I", 4, 3, true, INPL(ippiXor_8u_AC4IR), xorR},
        {"OrC C3", 3, 3, false, UNARY(ippiOrC_8u_C3R, kC), orC},
        {"OrC C3I", 3, 3, true, UNARY_I(ippiOrC_8u_C3IR, kC), orC},
        {"OrC C4I", 4, 4, true, UNARY_I(ippiOrC_8u_C4IR, kC), orC},
        {"OrC AC4I", 4, 3, true, UNARY_I(ippiOrC_8u_AC4IR, kC), orC},
        {"AndC C3", 3, 3, false, UNARY(ippiAndC_8u_C3R, kC), andC},
        {"AndC C3I", 3, 3, true, UNARY_I(ippiAndC_8u_C3IR, kC), andC},
        {"AndC C4I", 4, 4, true, UNARY_I(ippiAndC_8u_C4IR, kC), andC},
        {"AndC AC4I", 4, 3, true, UNARY_I(ippiAndC_8u_AC4IR, kC), andC},
        {"XorC C3", 3, 3, false, UNARY(ippiXorC_8u_C3R, kC), xorC},
        {"XorC C3I", 3, 3, true, UNARY_I(ippiXorC_8u_C3IR, kC), xorC},
        {"XorC C4I", 4, 4, true, UNARY_I(ippiXorC_8u_C4IR, kC), xorC},
        {"XorC AC4I", 4, 3, true, UNARY_I(ippiXorC_8u_AC4IR, kC), xorC},
        {"Not C3", 3, 3, false,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u* d, int ds, IppiSize r) {
             // As with the squares, the source is b, so one reference serves both kinds of NOT.
             return ippiNot_8u_C3R(b, bs, d, ds, r);
         },
         notR},
        {"Not AC4", 4, 3, false,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u* d, int ds, IppiSize r) {
             return ippiNot_8u_AC4R(b, bs, d, ds, r);
         },
         notR},
        {"Not C3I", 3, 3, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) { return ippiNot_8u_C3IR(b, bs, r); }, notR},
        {"Not C4I", 4, 4, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) { return ippiNot_8u_C4IR(b, bs, r); }, notR},
        {"Not AC4I", 4, 3, true,
         [](const Ipp8u*, int, Ipp8u* b, int bs, Ipp8u*, int, IppiSize r) { return ippiNot_8u_AC4IR(b, bs, r); }, notR},
        {"LShift C3", 3, 3, false, UNARY(ippiLShiftC_8u_C3R, kShift), lsh},
        {"LShift C3I", 3, 3, true, UNARY_I(ippiLShiftC_8u_C3IR, kShift), lsh},
        {"LShift C4I", 4, 4, true, UNARY_I(ippiLShiftC_8u_C4IR, kShift), lsh},
        {"LShift AC4I", 4, 3, true, UNARY_I(ippiLShiftC_8u_AC4IR, kShift), lsh},
        {"RShift C3", 3, 3, false, UNARY(ippiRShiftC_8u_C3R, kShift), rsh},
        {"RShift C3I", 3, 3, true, UNARY_I(ippiRShiftC_8u_C3IR, kShift), rsh},
        {"RShift C4I", 4, 4, true, UNARY_I(ippiRShiftC_8u_C4IR, kShift), rsh},
        {"RShift AC4I", 4, 3, true, UNARY_I(ippiRShiftC_8u_AC4IR, kShift), rsh},
        {"MulCScale C1", 1, 1, false, UNARY(ippiMulCScale_8u_C1R, kC[0]), mulCS1},
        {"MulCScale C1I", 1, 1, true, UNARY_I(ippiMulCScale_8u_C1IR, kC[0]), mulCS1},
        {"MulCScale C3", 3, 3, false, UNARY(ippiMulCScale_8u_C3R, kC), mulCS},
        {"MulCScale C3I", 3, 3, true, UNARY_I(ippiMulCScale_8u_C3IR, kC), mulCS},
        {"MulCScale C4", 4, 4, false, UNARY(ippiMulCScale_8u_C4R, kC), mulCS},
        {"MulCScale C4I", 4, 4, true, UNARY_I(ippiMulCScale_8u_C4IR, kC), mulCS},
        {"MulCScale AC4I", 4, 3, true, UNARY_I(ippiMulCScale_8u_AC4IR, kC), mulCS},
        {"MulScale C1I", 1, 1, true, INPL(ippiMulScale_8u_C1IR), scale},
        {"MulScale C3I", 3, 3, true, INPL(ippiMulScale_8u_C3IR), scale},
        {"MulScale C4I", 4, 4, true, INPL(ippiMulScale_8u_C4IR), scale},
        {"MulScale AC4I", 4, 3, true, INPL(ippiMulScale_8u_AC4IR), scale},
        {"AbsDiff C1", 1, 1, false, TWO(ippiAbsDiff_8u_C1R), [](int, int a, int b) { return a > b ? a - b : b - a; }},
    };
}

// Runs every form at two widths and checks each element of the output. A failing ASSERT leaves
// only this function, so the rest of the table is skipped while the calling test goes on.
void Sweep(const std::vector<Form>& forms)
{
    std::mt19937 rng(8);
    // 9 pixels: the per-element loops alone; 45: whole vectors of 32 and 64
    // bytes and a remainder in one row.
    for (const int w : {9, 45}) {
        for (const Form& f : forms) {
            const int h = 4;
            // The three paddings differ, so a form that uses one image's step for another goes to
            // the wrong place. Each form gets new images, and nothing carries over from the one
            // before.
            GuardedImage<Ipp8u> a(w, h, f.stride, 2), b(w, h, f.stride, 3, false), d(w, h, f.stride, 1);
            a.FillRandom(rng, 0, 255);
            b.FillRandom(rng, 0, 255);
            // Plants a zero in a against a random b in the first column, and the reverse in the
            // second, in every row. The divisions thus meet a zero divisor in each run.
            for (int y = 0; y < h; ++y)
                a.at(0, y) = 0, b.at(1, y) = 0; // zero divisors and operands too
            d.FillRandom(rng, 0, 255);
            // What the destination holds before the call, needed to check the elements the form
            // must not touch.
            const auto before = f.inPlace ? b.Pixels() : d.Pixels();
            // In-place forms overwrite b, so the reference has to read the operand from this copy.
            const auto second = b.Pixels();
            const IppStatus st = f.run(a.data(), a.step(), b.data(), b.step(), d.data(), d.step(), {w, h});
            // 6 is what the divisions return for the zero divisors planted above; it does not mean
            // the output is missing.
            ASSERT_TRUE(st == 0 || st == 6) << f.name << " status " << st;
            const GuardedImage<Ipp8u>& out = f.inPlace ? b : d;
            const auto got = out.Pixels();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < f.stride; ++c) {
                        // Pixels() holds the elements without row padding. At width 9 and stride
                        // 4, row 1, pixel 2, element 3 is (9 + 2) * 4 + 3 = 47.
                        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * f.stride + c;
                        const int want = c < f.count ? f.ref(c, a.at(x, y, c), second[i]) : before[i];
                        ASSERT_EQ(got[i], want)
                            << f.name << " width " << w << " at " << x << "," << y << " channel " << c;
                    }
            // Also covers the source images: no form may write outside the pixels of any of the
            // three.
            EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact() && d.GuardsIntact()) << f.name << " width " << w;
        }
    }
}

} // namespace

// Factors 1 and 3 bring out the rounding and -2 the saturation. At 12 all sums become 0 (510 /
// 4096) while products still reach 16; at 17 the products vanish too, yet a nonzero pixel over a
// zero divisor stays 255.
TEST(PixelOpsSweep, ScaledFormsMatchReferenceKeepAlphaAndGuards)
{
    Sweep(ScaledForms<0>());
    Sweep(ScaledForms<1>());
    Sweep(ScaledForms<3>());
    Sweep(ScaledForms<-2>());
    Sweep(ScaledForms<12>());
    Sweep(ScaledForms<17>());
}

TEST(PixelOpsSweep, LogicShiftAndScaledProductsMatchReference) { Sweep(OtherForms()); }

// Gives the same operands to both variants of each operation and expects equal images, without any
// reference.
TEST(PixelOpsSweep, InPlaceEqualsOutOfPlace)
{
    std::mt19937 rng(9);
    GuardedImage<Ipp8u> a(6, 3, 3), b(6, 3, 3), d(6, 3, 3);
    a.FillRandom(rng, 0, 255);
    b.FillRandom(rng, 1, 255);
    using Out = IppStatus (*)(const Ipp8u*, int, const Ipp8u*, int, Ipp8u*, int, IppiSize, int);
    using In = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, IppiSize, int);
    const std::pair<Out, In> pairs[] = {{ippiAdd_8u_C3RSfs, ippiAdd_8u_C3IRSfs},
                                        {ippiSub_8u_C3RSfs, ippiSub_8u_C3IRSfs},
                                        {ippiMul_8u_C3RSfs, ippiMul_8u_C3IRSfs},
                                        {ippiDiv_8u_C3RSfs, ippiDiv_8u_C3IRSfs}};
    for (auto [out, in] : pairs) {
        GuardedImage<Ipp8u> c(6, 3, 3);
        // The in-place form destroys its second operand, so each pair works on a new copy and b
        // stays whole for the next. A row has 6 * 3 = 18 elements.
        for (int y = 0; y < 3; ++y)
            for (int i = 0; i < 18; ++i)
                c.row(y)[i] = b.row(y)[i];
        ASSERT_EQ(out(a.data(), a.step(), b.data(), b.step(), d.data(), d.step(), {6, 3}, 2), 0);
        ASSERT_EQ(in(a.data(), a.step(), c.data(), c.step(), {6, 3}, 2), 0);
        EXPECT_EQ(c.Pixels(), d.Pixels());
    }
}

TEST(PixelOpsSweep, CopiesBetweenLayouts)
{
    // A copy takes count elements of each pixel, from srcOffset in the source to dstOffset in the
    // destination. C4C moves element 2 to element 1 and must leave the other three alone.
    struct Copy {
        const char* name;
        IppStatus (*f)(const Ipp8u*, int, Ipp8u*, int, IppiSize);
        int srcStride, dstStride, count, srcOffset, dstOffset;
    } copies[] = {{"C3", ippiCopy_8u_C3R, 3, 3, 3, 0, 0},      {"AC4", ippiCopy_8u_AC4R, 4, 4, 3, 0, 0},
                  {"C4C", ippiCopy_8u_C4CR, 4, 4, 1, 2, 1},    {"C1C3", ippiCopy_8u_C1C3R, 1, 3, 1, 0, 2},
                  {"C1C4", ippiCopy_8u_C1C4R, 1, 4, 1, 0, 3},  {"C3C1", ippiCopy_8u_C3C1R, 3, 1, 1, 1, 0},
                  {"C4C1", ippiCopy_8u_C4C1R, 4, 1, 1, 3, 0},  {"C3AC4", ippiCopy_8u_C3AC4R, 3, 4, 3, 0, 0},
                  {"AC4C3", ippiCopy_8u_AC4C3R, 4, 3, 3, 0, 0}};
    std::mt19937 rng(10);
    for (const Copy& c : copies)
        for (int pad : {0, 3}) { // packed rows take the one-long-row path
            GuardedImage<Ipp8u> s(7, 3, c.srcStride, pad), d(7, 3, c.dstStride, pad);
            s.FillRandom(rng, 0, 255);
            d.FillRandom(rng, 0, 255);
            const auto before = d.Pixels();
            // The offset is added to the image pointer, so the form itself always starts at the
            // first element it is given.
            ASSERT_EQ(c.f(s.data() + c.srcOffset, s.step(), d.data() + c.dstOffset, d.step(), {7, 3}), 0) << c.name;
            const auto got = d.Pixels();
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 7; ++x)
                    for (int e = 0; e < c.dstStride; ++e) {
                        // k numbers the copied elements. For C4C, e = 1 gives k = 0 and reads
                        // source element 2, while e = 0 gives -1 and e = 2 gives 1, both outside
                        // the count, so the old value is expected.
                        const int k = e - c.dstOffset;
                        const std::size_t i = (static_cast<std::size_t>(y) * 7 + x) * c.dstStride + e;
                        const int want = k >= 0 && k < c.count ? s.at(x, y, c.srcOffset + k) : before[i];
                        ASSERT_EQ(got[i], want) << c.name << " " << x << "," << y << " " << e;
                    }
            EXPECT_TRUE(d.GuardsIntact() && s.GuardsIntact()) << c.name;
        }
    GuardedImage<Ipp8u> p0(5, 2, 1), p1(5, 2, 1), p2(5, 2, 1), out(5, 2, 3);
    p0.FillRandom(rng, 0, 255);
    p1.FillRandom(rng, 0, 255);
    p2.FillRandom(rng, 0, 255);
    const Ipp8u* planes[3] = {p0.data(), p1.data(), p2.data()};
    // The three planes share one step, which holds because they were made with the same size and
    // padding.
    ASSERT_EQ(ippiCopy_8u_P3C3R(planes, p0.step(), out.data(), out.step(), {5, 2}), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(out.at(x, y, 0), p0.at(x, y));
            EXPECT_EQ(out.at(x, y, 2), p2.at(x, y));
        }
}

TEST(PixelOpsSweep, SetAndMirrorKeepAlphaAndMatchReference)
{
    std::mt19937 rng(11);
    GuardedImage<Ipp8u> img(5, 3, 4);
    img.FillRandom(rng, 0, 255);
    const auto before = img.Pixels();
    const Ipp8u v[3] = {1, 2, 3};
    // Three values for four-element pixels: alpha is not among them and must stay as it was.
    ASSERT_EQ(ippiSet_8u_AC4R(v, img.data(), img.step(), {5, 3}), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(img.at(x, y, 2), 3);
            // Finds the old alpha by its unpadded position, as the sweep does.
            EXPECT_EQ(img.at(x, y, 3), before[(y * 5 + x) * 4 + 3]);
        }
    using Mirror = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, IppiSize, IppiAxis);
    const struct {
        Mirror f;
        int stride, count;
    } mirrors[] = {
        {ippiMirror_8u_C1R, 1, 1}, {ippiMirror_8u_C3R, 3, 3}, {ippiMirror_8u_C4R, 4, 4}, {ippiMirror_8u_AC4R, 4, 3}};
    for (const auto& m : mirrors)
        for (int axis = 0; axis < 3; ++axis) {
            GuardedImage<Ipp8u> s(6, 5, m.stride), d(6, 5, m.stride);
            s.FillRandom(rng, 0, 255);
            d.FillRandom(rng, 0, 255);
            const auto old = d.Pixels();
            ASSERT_EQ(m.f(s.data(), s.step(), d.data(), d.step(), {6, 5}, static_cast<IppiAxis>(axis)), 0);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 6; ++x)
                    for (int c = 0; c < m.stride; ++c) {
                        // Finds the source pixel of (x, y) in the 6 by 5 image. Axis 0 turns the
                        // rows over, axis 1 the columns, axis 2 both: (0, 1) comes from (0, 3),
                        // (5, 1) and (5, 3).
                        const int sx = axis == 0 ? x : 5 - x, sy = axis == 1 ? y : 4 - y;
                        const int want = c < m.count ? s.at(sx, sy, c) : old[(y * 6 + x) * m.stride + c];
                        ASSERT_EQ(d.at(x, y, c), want);
                    }
            // In place gives the same image as into another region.
            if (m.stride != 3) {
                auto inPlace =
                    m.stride == 1 ? ippiMirror_8u_C1IR : (m.count == 4 ? ippiMirror_8u_C4IR : ippiMirror_8u_AC4IR);
                // The in-place AC4 mirror keeps the alpha of s, whereas d has its own. Copying it
                // over first lets the whole images be compared. For one and four processed
                // channels the inner loop does nothing.
                for (int y = 0; y < 5; ++y)
                    for (int x = 0; x < 6; ++x)
                        for (int c = m.count; c < m.stride; ++c)
                            s.at(x, y, c) = d.at(x, y, c);
                // Overwrites s, so it has to follow the comparison above, which still reads the
                // unmirrored source.
                ASSERT_EQ(inPlace(s.data(), s.step(), {6, 5}, static_cast<IppiAxis>(axis)), 0);
                EXPECT_EQ(s.Pixels(), d.Pixels());
            }
            EXPECT_TRUE(s.GuardsIntact() && d.GuardsIntact());
        }
    // Steps are in bytes: three 16-bit elements make 6. Flipping both axes of a 3 by 2 image
    // simply reverses the order of its elements.
    std::vector<Ipp16u> w = {1, 2, 3, 4, 5, 6}, o(6);
    ASSERT_EQ(ippiMirror_16u_C1R(w.data(), 6, o.data(), 6, {3, 2}, static_cast<IppiAxis>(2)), 0);
    EXPECT_EQ(o, (std::vector<Ipp16u>{6, 5, 4, 3, 2, 1}));
}

} // namespace pixel_ops_sweep_test
