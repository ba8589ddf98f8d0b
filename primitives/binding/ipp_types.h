#pragma once
// The data types and status codes of the IPP 5.1 entry points, as the system
// calls them. Entry points take these by the IPP argument order and return a
// signed 32-bit status; structs (IppiSize, Ipp64fc) are passed by value.

#include <cstdint>

using Ipp8u = std::uint8_t;
using Ipp8s = std::int8_t;
using Ipp16u = std::uint16_t;
using Ipp16s = std::int16_t;
using Ipp32u = std::uint32_t;
using Ipp32s = std::int32_t;
using Ipp64s = std::int64_t;
using Ipp64u = std::uint64_t;
using Ipp32f = float;
using Ipp64f = double;

struct Ipp16sc {
    Ipp16s re, im;
};
struct Ipp32sc {
    Ipp32s re, im;
};
struct Ipp32fc {
    Ipp32f re, im;
};
struct Ipp64fc {
    Ipp64f re, im;
};

struct IppiSize {
    int width;
    int height;
};

using IppStatus = std::int32_t;

enum IppStatusCode : IppStatus {
    ippStsNoErr = 0,
    ippStsSqrtNegArg = 3, // square root of a negative element met
    ippStsDivByZero = 6,  // division by zero met; result completed
    ippStsLnZeroArg = 7,  // logarithm of zero met
    ippStsLnNegArg = 8,   // logarithm of a negative met
    ippStsSizeErr = -6,
    ippStsNullPtrErr = -8,
    ippStsMemAllocErr = -9,
    ippStsDivByZeroErr = -10,
    ippStsStepErr = -14,
    ippStsFftOrderErr = -15,
    ippStsFftFlagErr = -16,
    ippStsContextMatchErr = -17,
};

// FFT normalisation flags.
enum : int {
    IPP_FFT_DIV_FWD_BY_N = 1,
    IPP_FFT_DIV_INV_BY_N = 2,
    IPP_FFT_DIV_BY_SQRTN = 4,
    IPP_FFT_NODIV_BY_ANY = 8,
};

enum IppHintAlgorithm : int { ippAlgHintNone, ippAlgHintFast, ippAlgHintAccurate };

// Rounding of the float-to-integer conversions: 1 rounds to nearest (ties to
// even), any other value truncates towards zero.
enum IppRoundMode : int { ippRndZero = 0, ippRndNear = 1 };

// Relation of the thresholds: 4 clamps from above, any other value from below.
enum IppCmpOp : int { ippCmpLess = 0, ippCmpLessEq = 1, ippCmpEq = 2, ippCmpGreaterEq = 3, ippCmpGreater = 4 };

// Mirror axis: 0 horizontal, 1 vertical, 2 both.
enum IppiAxis : int { ippAxsHorizontal = 0, ippAxsVertical = 1, ippAxsBoth = 2 };

// Porter-Duff compositing operations, plain (0..5) and premultiplied (6..11).
// A fixed underlying type, so that any 32-bit value the caller passes is representable.
enum IppiAlphaType : int {
    ippAlphaOver,
    ippAlphaIn,
    ippAlphaOut,
    ippAlphaATop,
    ippAlphaXor,
    ippAlphaPlus,
    ippAlphaOverPremul,
    ippAlphaInPremul,
    ippAlphaOutPremul,
    ippAlphaATopPremul,
    ippAlphaXorPremul,
    ippAlphaPlusPremul,
};

// Opaque states made by the InitAlloc entry points and passed to every operation on
// them. Each family defines its own record; callers only hold pointers.
struct IppsFFTSpec_C_64fc;
struct IppsFFTSpec_R_64f;
struct IppsFIRState_64f;
struct IppsIIRState_32f;
