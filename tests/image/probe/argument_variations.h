/*
 * Turns a row's parsed kinds and the C++ types of its arguments into a flat list of calls to try,
 * the unvaried one first. Variations walks the arguments once, picks values by role and type, adds
 * one shared-buffer case for the row and drops exact repeats. A Variation owns no memory: it is a
 * plain record that CallFrame reads to decide what to alter. Describe turns that record back into
 * words with the help of the row's text, so kinds and text must come from the same row.
 */
#pragma once
// The variations of a row's base call: which argument is varied and how, every
// variation of a row, and the words that name one in a failure.

#include "tests/image/probe/argument_kinds.h"

#include <climits>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace argument_probe {

// One variation of the base call: which argument and how.
struct Variation {
    // Decides which other members count. integer and arrayInteger use integer; real and arrayReal
    // use real; field uses field and integer; sameBuffer keeps the source's index in integer. The
    // rest need argument at most.
    enum class What : unsigned char {
        base,
        null,
        elementNull,
        integer,
        real,
        field,
        oddStep,
        foreign,
        otherState,
        sameBuffer,
        arrayReal,
        arrayInteger
    };
    What what = What::base;
    // Zero-based; -1 in the base call, so a comparison with an argument's index fails there.
    int argument = -1;
    int field = 0;
    long long integer = 0;
    double real = 0;
    std::string Describe(const std::vector<Kind>& kinds, const char* kindText) const;
};

// Role::state is absent because its nil is recorded in Slot::state; Variations adds it in its own
// switch.
inline bool IsPointerRole(Role role)
{
    switch (role) {
    case Role::imageSrc:
    case Role::imageDst:
    case Role::imageSrcDst:
    case Role::planesSrc:
    case Role::planesDst:
    case Role::vecSrc:
    case Role::vecDst:
    case Role::vecSrcDst:
    case Role::array:
    case Role::countArray:
    case Role::out:
    case Role::buffer:
    case Role::pointerArray:
    case Role::made: return true;
    default: return false; // steps: a caller must always give the array of three
    }
}

// Planes count as neither source nor destination, so a row with only planes gets no sameBuffer
// call.
inline bool IsSource(Role role) { return role == Role::imageSrc || role == Role::vecSrc; }
inline bool IsDestination(Role role)
{
    return role == Role::imageDst || role == Role::vecDst || role == Role::imageSrcDst || role == Role::vecSrcDst;
}

// Every variation of a row, the base call first.
inline std::vector<Variation> Variations(const std::vector<Kind>& kinds, const std::vector<ArgType>& types,
                                         bool signedSteps)
{
    using What = Variation::What;
    // These are long long because a braced list in a range-for needs one element type, and its
    // other members are LL literals.
    constexpr long long kMin = INT_MIN, kMax = INT_MAX;
    std::vector<Variation> list{Variation{}};
    auto add = [&](What what, int argument, long long integer = 0, int field = 0, double real = 0) {
        Variation v{};
        v.what = what;
        v.argument = argument;
        v.integer = integer;
        v.field = field;
        v.real = real;
        list.push_back(v);
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // No role is both source and destination here, so the two indexes can never be equal once set.
    int firstSource = -1, firstDestination = -1;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        const Kind& kind = kinds[i];
        const ArgType& type = types[i];
        if (IsSource(kind.role) && firstSource < 0) firstSource = i;
        if (IsDestination(kind.role) && firstDestination < 0) firstDestination = i;
        if (IsPointerRole(kind.role)) add(What::null, i);
        if (kind.role == Role::planesSrc || kind.role == Role::planesDst || kind.role == Role::pointerArray)
            add(What::elementNull, i);
        if (kind.role == Role::array && type.floatingScalar)
            for (double x : {nan, inf})
                add(What::arrayReal, i, 0, 0, x);
        // The first value of an integer array (a count array bounds buffers
        // and keeps its values).
        if ((kind.role == Role::array || kind.role == Role::pointerArray) && !type.floatingScalar)
            for (long long x : {-1LL, type.minValue, type.maxValue})
                if (x >= type.minValue) add(What::arrayInteger, i, x);
        // Roles left to the default are finished: the pointers had their variations above, and
        // steps and givenPoint get none.
        switch (kind.role) {
        case Role::state:
            add(What::null, i);
            add(What::foreign, i);
            add(What::otherState, i);
            break;
        case Role::step:
            // INT_MAX is left out: a step that long is a valid image the
            // buffer cannot hold; so is INT_MIN where any signed step is.
            for (long long x : {0LL, -1LL, kMin})
                if (x != kMin || !signedSteps) add(What::integer, i, x);
            // Carries no number: the row's length in bytes is known only once CallFrame has the
            // width and the pixel size.
            add(What::oddStep, i);
            break;
        case Role::size:
            // 1: the least region, for which the buffers shrink with it.
            for (int f = 0; f < 2; ++f)
                for (long long x : {1LL, 0LL, -1LL, kMin})
                    add(What::field, i, x, f);
            break;
        case Role::querySize:
            for (int f = 0; f < 2; ++f)
                for (long long x : {0LL, -1LL, kMin, kMax})
                    add(What::field, i, x, f);
            break;
        case Role::rect:
            // values[f] is read for all four fields, so a rectangle given with values needs four.
            // With the default 0, 0, 70, 6 the zeros for x and y are skipped as equal to the base.
            for (int f = 0; f < 4; ++f)
                for (long long x : {0LL, -1LL, kMin, kMax})
                    if (x != static_cast<long long>(kind.values[f])) add(What::field, i, x, f);
            break;
        case Role::dstRect:
            // Only width and height are varied, and not to INT_MAX: nothing clips this rectangle
            // as the callee clips a source one, so a larger one could reach past the image's
            // block.
            for (int f = 2; f < 4; ++f)
                for (long long x : {0LL, -1LL, kMin})
                    add(What::field, i, x, f);
            break;
        case Role::point:
            for (int f = 0; f < 2; ++f)
                for (long long x : {-1LL, kMin, kMax})
                    add(What::field, i, x, f);
            break;
        case Role::length:
            // When the length is plain, 1 shrinks the vectors that take their size from it to one
            // element, while 0, -1 and INT_MIN leave them at 67. INT_MAX is left out because no
            // vector could hold it.
            for (long long x : {1LL, 0LL, -1LL, kMin})
                add(What::integer, i, x);
            break;
        case Role::integer:
            for (long long x : {0LL, -1LL, kMin, kMax})
                if (x != static_cast<long long>(kind.values[0])) add(What::integer, i, x);
            break;
        case Role::enumeration:
            // Starts at 1 because values[0] is the base. For e=1,2,4 this adds 2 and 4, and the
            // loop below three more.
            for (std::size_t v = 1; v < kind.values.size(); ++v)
                add(What::integer, i, static_cast<long long>(kind.values[v]));
            for (long long x : {-1LL, kMin, kMax})
                add(What::integer, i, x);
            break;
        case Role::scalar:
            if (type.cls == TypeClass::floating || type.cls == TypeClass::complex) {
                for (double x : {nan, inf, -inf})
                    add(What::real, i, 0, 0, x);
            } else {
                // With minValue 0, maxValue 255 and base 2, -1 is out of range and 0 comes up
                // twice, so 0 and 255 remain after the pass for repeats.
                for (long long x : {0LL, -1LL, type.minValue, type.maxValue})
                    if (x >= type.minValue && x <= type.maxValue && x != static_cast<long long>(kind.values[0]))
                        add(What::integer, i, x);
            }
            break;
        default: break;
        }
    }
    // For "s1 step d1 step roi" this gives argument 2 and integer 0.
    if (firstSource >= 0 && firstDestination >= 0) add(What::sameBuffer, firstDestination, firstSource);
    // Repeated values (a type whose minimum is 0, say) are tried once.
    std::vector<Variation> unique;
    for (const Variation& v : list) {
        bool seen = false;
        // The bytes of real are compared because NaN is unequal to itself under ==, which would
        // let repeated NaN cases through.
        for (const Variation& u : unique)
            seen = seen || (u.what == v.what && u.argument == v.argument && u.field == v.field &&
                            u.integer == v.integer && std::memcmp(&u.real, &v.real, sizeof v.real) == 0);
        if (!seen) unique.push_back(v);
    }
    return unique;
}

inline std::string Variation::Describe(const std::vector<Kind>& kinds, const char* kindText) const
{
    auto number = [](long long x) -> std::string {
        if (x == INT_MIN) return "INT_MIN";
        if (x == INT_MAX) return "INT_MAX";
        return std::to_string(x);
    };
    // The argument's own text in the row.
    std::string token;
    {
        // Counts non-empty tokens just as ParseKinds does, so doubled spaces do not shift the
        // index. In "s1 step d1", argument 2 finds "d1"; the base call's -1 finds nothing and
        // token stays empty.
        std::string_view text = kindText;
        int index = 0;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string_view::npos) end = text.size();
            if (end > start) {
                if (index == argument) token = std::string(text.substr(start, end - start));
                ++index;
            }
            start = end + 1;
        }
    }
    const std::string where = "argument " + std::to_string(argument + 1) + " (" + token + ")";
    static const char* const fieldNames[2][4] = {{"width", "height", "", ""}, {"x", "y", "width", "height"}};
    switch (what) {
    case What::base: return "base call";
    case What::null: return where + " = null";
    case What::elementNull: return where + " first element = null";
    case What::integer: return where + " = " + number(integer);
    case What::real: return where + " = " + std::to_string(real);
    case What::arrayReal: return where + " first element = " + std::to_string(real);
    case What::arrayInteger: return where + " first element = " + number(integer);
    case What::field: {
        const Role role = kinds[argument].role;
        const bool isRect = role == Role::rect || role == Role::dstRect;
        // A point needs its own names, since its fields 0 and 1 would otherwise read as width and
        // height.
        const char* name = role == Role::point ? (field == 0 ? "x" : "y") : fieldNames[isRect ? 1 : 0][field];
        return where + "." + name + " = " + number(integer);
    }
    case What::oddStep: return where + " = a step one byte longer than the row";
    case What::foreign: return where + " = a block it did not make";
    case What::otherState: return where + " = a state of another family";
    case What::sameBuffer:
        return "destination " + where + " is the source's buffer (argument " + std::to_string(integer + 1) + ")";
    }
    return where;
}

} // namespace argument_probe
