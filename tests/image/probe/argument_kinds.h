#pragma once
// The argument kinds of the probe's table and how a row's text is read. A row
// names an entry point and gives one kind per argument, in argument order:
//   s<C>[+B][=v]  source image of C elements a pixel (B pixels of border on
//                 each side, every element v); d<C>, sd<C> destination and
//                 source-destination; sp<C>, dp<C> C planes of one element
//   v, vd, vsd    source, destination, source-destination vector
//                 (vd*18: 18 elements instead of the probe's length)
//   a*N=v,...     constant input array of N scalars (the values repeated)
//   n=v,...       an array of counts that bound other buffers (only nil tried)
//   o*N           output of N scalars (one element when no count)
//   b*N           work buffer of N bytes
//   pa<C>*N=v,... C pointers, each to N scalars (histogram and table levels)
//   st, mk        a state its family's builder makes; where one is made
//   step, steps   the row step of the image before it (steps: one a plane)
//   roi[=WxH]     a size that bounds a buffer (when plain, the probe's image:
//                 the images before it are as large as it says, up to 70x6)
//   qroi[=WxH]    a size that bounds none (the size queries'), INT_MAX too
//   rect, drect   a source rectangle (clipped by the callee); a destination one
//   pt=x,y        a point (mask anchor); ptg=x,y one the callee takes as given,
//                 unchecked, whose window the caller provides (not varied)
//   len[=N]       a count that bounds a buffer (when plain, the vectors before
//                 it hold as many elements, up to 67)
//   i=N, sf       an integer that bounds none; sf a scale factor (0)
//   k[=v]         a value of the argument's own type (2 when not given)
//   e=N[,M...]    an enumeration or flag (N the base; M... other valid values,
//                 tried too)
// The base call is made from these; then each argument is varied alone.
#include "image/common/image_types.h"

#include <cctype>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace argument_probe {

// Wide enough for every vector body of the dispatched loops (64 bytes) and a
// tail after it; the length likewise, and odd.
inline constexpr int kWidth = 70;
inline constexpr int kHeight = 6;
inline constexpr int kLength = 67;

enum class Role : unsigned char {
    imageSrc,
    imageDst,
    imageSrcDst,
    planesSrc,
    planesDst,
    vecSrc,
    vecDst,
    vecSrcDst,
    array,
    countArray,
    out,
    buffer,
    pointerArray,
    made,
    state,
    step,
    steps,
    size,
    querySize,
    rect,
    dstRect,
    point,
    givenPoint,
    length,
    integer,
    scalar,
    enumeration,
};

struct Kind {
    Role role = Role::scalar;
    int channels = 1;           // images, planes, pointer arrays
    int border = 0;             // images
    long count = -1;            // vectors, arrays, outputs, buffers; -1: the default
    std::vector<double> values; // base value(s): fill, array, size, rect, point, integer
    int owner = -1;             // step(s): index of the image or planes they belong to
    bool plain = false;         // given without values: the probe's own size or length
};

// What the template side tells about each argument's C++ type.
enum class TypeClass : unsigned char {
    pointer,
    pointerToPointer,
    state,
    madeState,
    size,
    rect,
    point,
    complex,
    floating,
    integral
};
struct ArgType {
    TypeClass cls = TypeClass::integral;
    std::size_t pointeeSize = 0; // pointers: sizeof the pointee (the inner pointee for **)
    std::size_t scalarSize = 0;  // pointers: sizeof one scalar of the pointee
    bool floatingScalar = false;
    bool writable = false;                // pointers: the pointee is not const
    long long minValue = 0, maxValue = 0; // integral and enumeration types
};

inline ArgType OfClass(TypeClass cls)
{
    ArgType type;
    type.cls = cls;
    return type;
}

namespace detail {

inline std::vector<double> Numbers(std::string_view text)
{
    std::vector<double> numbers;
    std::string item;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',' || text[i] == 'x') {
            if (!item.empty()) numbers.push_back(std::stod(item));
            item.clear();
        } else {
            item += text[i];
        }
    }
    return numbers;
}

// Splits "name<digits>[+B][*N][=values]" into its parts.
struct TokenParts {
    std::string name;
    int digits = -1;
    int border = 0;
    long count = -1;
    std::vector<double> values;
    bool hasValues = false;
};

inline TokenParts SplitToken(std::string_view token)
{
    TokenParts parts;
    std::size_t i = 0;
    while (i < token.size() && std::isalpha(static_cast<unsigned char>(token[i])))
        parts.name += token[i++];
    if (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) {
        parts.digits = 0;
        while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])))
            parts.digits = parts.digits * 10 + (token[i++] - '0');
    }
    while (i < token.size()) {
        const char mark = token[i++];
        std::size_t end = i;
        if (mark == '=') {
            end = token.size();
            parts.values = Numbers(token.substr(i, end - i));
            parts.hasValues = true;
        } else {
            while (end < token.size() && token[end] != '=' && token[end] != '*' && token[end] != '+')
                ++end;
            const long number = std::stol(std::string(token.substr(i, end - i)));
            if (mark == '+') parts.border = static_cast<int>(number);
            if (mark == '*') parts.count = number;
        }
        i = end;
    }
    return parts;
}

} // namespace detail

// The kinds of a row's text; throws std::invalid_argument on a kind it does not know.
inline std::vector<Kind> ParseKinds(std::string_view text)
{
    static const struct {
        const char* name;
        Role role;
    } names[] = {
        {"s", Role::imageSrc},      {"d", Role::imageDst},   {"sd", Role::imageSrcDst}, {"sp", Role::planesSrc},
        {"dp", Role::planesDst},    {"v", Role::vecSrc},     {"vd", Role::vecDst},      {"vsd", Role::vecSrcDst},
        {"a", Role::array},         {"n", Role::countArray}, {"o", Role::out},          {"b", Role::buffer},
        {"pa", Role::pointerArray}, {"mk", Role::made},      {"st", Role::state},       {"step", Role::step},
        {"steps", Role::steps},     {"roi", Role::size},     {"qroi", Role::querySize}, {"rect", Role::rect},
        {"drect", Role::dstRect},   {"pt", Role::point},     {"ptg", Role::givenPoint}, {"len", Role::length},
        {"i", Role::integer},       {"sf", Role::integer},   {"k", Role::scalar},       {"e", Role::enumeration},
    };
    std::vector<Kind> kinds;
    int lastImage = -1;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(start, end - start);
        start = end + 1;
        if (token.empty()) continue;
        const detail::TokenParts parts = detail::SplitToken(token);
        Kind kind;
        bool known = false;
        for (const auto& entry : names)
            if (parts.name == entry.name) {
                kind.role = entry.role;
                known = true;
            }
        if (!known) throw std::invalid_argument("unknown argument kind " + std::string(token));
        if (parts.digits >= 0) kind.channels = parts.digits;
        kind.border = parts.border;
        kind.count = parts.count;
        kind.values = parts.values;
        kind.plain = parts.values.empty();
        switch (kind.role) {
        case Role::imageSrc:
        case Role::imageDst:
        case Role::imageSrcDst:
        case Role::planesSrc:
        case Role::planesDst: lastImage = static_cast<int>(kinds.size()); break;
        case Role::step:
        case Role::steps:
            if (lastImage < 0) throw std::invalid_argument("a step without an image before it");
            kind.owner = lastImage;
            break;
        case Role::size:
        case Role::querySize:
            if (kind.values.empty()) kind.values = {kWidth, kHeight};
            break;
        case Role::rect:
        case Role::dstRect:
            if (kind.values.empty()) kind.values = {0, 0, kWidth, kHeight};
            break;
        case Role::length:
            if (kind.values.empty()) kind.values = {kLength};
            break;
        case Role::integer:
            if (kind.values.empty()) kind.values = {0};
            break;
        case Role::scalar:
            if (kind.values.empty()) kind.values = {2};
            break;
        default: break;
        }
        kinds.push_back(kind);
    }
    return kinds;
}

} // namespace argument_probe
