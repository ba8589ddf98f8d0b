#pragma once
// The argument kinds of the probe's table and the calls made from them. A row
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

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace argument_probe {

// Wide enough for every vector body of the dispatched loops (64 bytes) and
// an odd tail; an odd length likewise.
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

// One argument's value for a call.
struct Slot {
    void* pointer = nullptr;
    long long integer = 0;
    double real = 0, imag = 0;
    int fields[4] = {};
    enum class StateUse : unsigned char { made, none, foreign, other } state = StateUse::made;
};

// One variation of the base call: which argument and how.
struct Variation {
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
    int argument = -1;
    int field = 0;
    long long integer = 0;
    double real = 0;
    std::string Describe(const std::vector<Kind>& kinds, const char* kindText) const;
};

// The buffers and values of one call; the blocks are sized exactly so that a
// read or write past them is seen by the address sanitizer.
class CallFrame {
public:
    CallFrame(const std::vector<Kind>& kinds, const std::vector<ArgType>& types, const Variation& variation);
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;
    ~CallFrame() = default;

    const Slot& operator[](std::size_t i) const { return slots_[i]; }
    void* ForeignState();

    // Copies of every writable block, to tell whether a refused call wrote.
    void Snapshot();
    bool WrittenSinceSnapshot() const;

private:
    struct Block {
        std::unique_ptr<unsigned char[]> data;
        std::size_t bytes;
        bool writable;
        std::vector<unsigned char> copy;
    };
    unsigned char* NewBlock(std::size_t bytes, bool writable);
    void Fill(unsigned char* data, std::size_t bytes, const ArgType& type, const std::vector<double>& values);
    static void SetFirst(void* data, const ArgType& type, const Variation& variation);

    std::vector<Slot> slots_;
    std::vector<Block> blocks_;
};

// ---- Parsing ----------------------------------------------------------------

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

// ---- Variations -------------------------------------------------------------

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
            for (int f = 0; f < 4; ++f)
                for (long long x : {0LL, -1LL, kMin, kMax})
                    if (x != static_cast<long long>(kind.values[f])) add(What::field, i, x, f);
            break;
        case Role::dstRect:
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
            for (long long x : {1LL, 0LL, -1LL, kMin})
                add(What::integer, i, x);
            break;
        case Role::integer:
            for (long long x : {0LL, -1LL, kMin, kMax})
                if (x != static_cast<long long>(kind.values[0])) add(What::integer, i, x);
            break;
        case Role::enumeration:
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
                for (long long x : {0LL, -1LL, type.minValue, type.maxValue})
                    if (x >= type.minValue && x <= type.maxValue && x != static_cast<long long>(kind.values[0]))
                        add(What::integer, i, x);
            }
            break;
        default: break;
        }
    }
    if (firstSource >= 0 && firstDestination >= 0) add(What::sameBuffer, firstDestination, firstSource);
    // Repeated values (a type whose minimum is 0, say) are tried once.
    std::vector<Variation> unique;
    for (const Variation& v : list) {
        bool seen = false;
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

// ---- Buffers ----------------------------------------------------------------

inline unsigned char* CallFrame::NewBlock(std::size_t bytes, bool writable)
{
    Block block{std::unique_ptr<unsigned char[]>(new unsigned char[bytes == 0 ? 1 : bytes]), bytes, writable, {}};
    unsigned char* data = block.data.get();
    blocks_.push_back(std::move(block));
    return data;
}

// Fills with the given values repeated, else with small positive values that
// every element type holds and every operation accepts (logarithms, roots).
inline void CallFrame::Fill(unsigned char* data, std::size_t bytes, const ArgType& type,
                            const std::vector<double>& values)
{
    const std::size_t size = type.scalarSize;
    for (std::size_t i = 0; i + size <= bytes; i += size) {
        const std::size_t k = i / size;
        const double value = values.empty() ? (type.floatingScalar ? 1.0 + static_cast<double>(k % 13) * 0.25
                                                                   : static_cast<double>((k * 29 + 7) % 100 + 1))
                                            : values[k % values.size()];
        if (type.floatingScalar && size == sizeof(float)) {
            const float f = static_cast<float>(value);
            std::memcpy(data + i, &f, size);
        } else if (type.floatingScalar) {
            std::memcpy(data + i, &value, size);
        } else {
            const long long n = static_cast<long long>(value);
            std::memcpy(data + i, &n, size); // little-endian: the low bytes
        }
    }
}

// The first kind of the role given without values after argument i: the size
// of an image, the length of a vector; -1 when there is none.
inline int FirstPlainAfter(const std::vector<Kind>& kinds, int i, Role role)
{
    for (int j = i + 1; j < static_cast<int>(kinds.size()); ++j)
        if (kinds[j].role == role && kinds[j].plain) return j;
    return -1;
}

// A passed extent from 1 to the probe's own, else the probe's own.
inline long Within(long long passed, long own)
{
    return passed >= 1 && passed <= own ? static_cast<long>(passed) : own;
}

// The first scalar of an array as the variation gives it.
inline void CallFrame::SetFirst(void* data, const ArgType& type, const Variation& variation)
{
    if (variation.what == Variation::What::arrayReal) {
        if (type.scalarSize == sizeof(float)) {
            const float f = static_cast<float>(variation.real);
            std::memcpy(data, &f, sizeof f);
        } else {
            std::memcpy(data, &variation.real, sizeof variation.real);
        }
    } else if (variation.what == Variation::What::arrayInteger) {
        std::memcpy(data, &variation.integer, type.scalarSize); // little-endian: the low bytes
    }
}

inline CallFrame::CallFrame(const std::vector<Kind>& kinds, const std::vector<ArgType>& types,
                            const Variation& variation)
    : slots_(kinds.size())
{
    using What = Variation::What;
    const int n = static_cast<int>(kinds.size());
    // Values first: the buffers are sized from the steps the call passes.
    for (int i = 0; i < n; ++i) {
        const Kind& kind = kinds[i];
        Slot& slot = slots_[i];
        for (std::size_t f = 0; f < kind.values.size() && f < 4; ++f)
            slot.fields[f] = static_cast<int>(kind.values[f]);
        if (!kind.values.empty()) {
            slot.integer = static_cast<long long>(kind.values[0]);
            slot.real = kind.values[0];
        }
        if (kind.values.size() > 1) slot.imag = kind.values[1];
    }
    if (variation.what == What::integer) slots_[variation.argument].integer = variation.integer;
    if (variation.what == What::real) slots_[variation.argument].real = variation.real;
    if (variation.what == What::field)
        slots_[variation.argument].fields[variation.field] = static_cast<int>(variation.integer);

    std::vector<std::size_t> bytesOf(n, 0);
    for (int i = 0; i < n; ++i) {
        const Kind& kind = kinds[i];
        const ArgType& type = types[i];
        Slot& slot = slots_[i];
        const bool writable = type.writable;
        switch (kind.role) {
        case Role::imageSrc:
        case Role::imageDst:
        case Role::imageSrcDst:
        case Role::planesSrc:
        case Role::planesDst: {
            const bool planar = kind.role == Role::planesSrc || kind.role == Role::planesDst;
            const int planes = planar ? kind.channels : 1;
            const int elements = planar ? 1 : kind.channels;
            const long border = kind.border;
            const long pixel = elements * static_cast<long>(type.pointeeSize);
            // A smaller region passed in the image's plain size shrinks the image.
            const int sizeIndex = FirstPlainAfter(kinds, i, Role::size);
            const long width = sizeIndex < 0 ? kWidth : Within(slots_[sizeIndex].fields[0], kWidth);
            const long height = sizeIndex < 0 ? kHeight : Within(slots_[sizeIndex].fields[1], kHeight);
            const long row = (width + 2 * border) * pixel;
            int stepIndex = -1;
            for (int j = 0; j < n; ++j)
                if (kinds[j].owner == i) stepIndex = j;
            std::vector<void*> pointers;
            std::vector<int> steps;
            for (int p = 0; p < planes; ++p) {
                // The image is laid out for the step the call passes when the
                // buffer can hold it (a negative one bottom-up), else for the
                // row's own length.
                long step = row;
                if (stepIndex >= 0 && kinds[stepIndex].role == Role::step) {
                    Slot& stepSlot = slots_[stepIndex];
                    if (variation.what == What::oddStep && variation.argument == stepIndex)
                        stepSlot.integer = row + 1;
                    else if (!(variation.what == What::integer && variation.argument == stepIndex))
                        stepSlot.integer = row;
                    const long long passed = stepSlot.integer;
                    if (passed != 0 && passed > -(1LL << 22) && passed < (1LL << 22)) step = static_cast<long>(passed);
                }
                steps.push_back(static_cast<int>(step));
                const long first = -border, last = height - 1 + border;
                const long lowest = std::min(first * step, last * step) - border * pixel;
                const long highest = std::max(first * step, last * step) + (width + border) * pixel;
                const std::size_t bytes = static_cast<std::size_t>(highest - lowest);
                unsigned char* data = NewBlock(bytes, writable);
                Fill(data, bytes, type, kind.values);
                pointers.push_back(data - lowest);
                bytesOf[i] = bytes;
            }
            if (planar) {
                auto* array = reinterpret_cast<void**>(NewBlock(planes * sizeof(void*), false));
                for (int p = 0; p < planes; ++p)
                    array[p] = pointers[p];
                if (variation.what == What::elementNull && variation.argument == i) array[0] = nullptr;
                slot.pointer = array;
                if (stepIndex >= 0 && kinds[stepIndex].role == Role::steps) {
                    auto* stepArray = reinterpret_cast<int*>(NewBlock(planes * sizeof(int), false));
                    for (int p = 0; p < planes; ++p)
                        stepArray[p] = steps[p];
                    slots_[stepIndex].pointer = stepArray;
                }
            } else {
                slot.pointer = pointers[0];
            }
            break;
        }
        case Role::vecSrc:
        case Role::vecDst:
        case Role::vecSrcDst: {
            const int lengthIndex = kind.count < 0 ? FirstPlainAfter(kinds, i, Role::length) : -1;
            const long count = kind.count >= 0   ? kind.count
                               : lengthIndex < 0 ? kLength
                                                 : Within(slots_[lengthIndex].integer, kLength);
            const std::size_t bytes = static_cast<std::size_t>(count) * type.pointeeSize;
            slot.pointer = NewBlock(bytes, writable);
            Fill(static_cast<unsigned char*>(slot.pointer), bytes, type, kind.values);
            bytesOf[i] = bytes;
            break;
        }
        case Role::array:
        case Role::countArray:
        case Role::out: {
            const std::size_t count = kind.count >= 0 ? static_cast<std::size_t>(kind.count)
                                      : !kind.values.empty() && kind.role != Role::out
                                          ? kind.values.size()
                                          : type.pointeeSize / type.scalarSize;
            const std::size_t bytes = count * type.scalarSize;
            slot.pointer = NewBlock(bytes, writable);
            if (kind.role == Role::out && kind.values.empty())
                std::memset(slot.pointer, 0, bytes);
            else
                Fill(static_cast<unsigned char*>(slot.pointer), bytes, type, kind.values);
            if (variation.argument == i) SetFirst(slot.pointer, type, variation);
            break;
        }
        case Role::buffer:
            slot.pointer = NewBlock(static_cast<std::size_t>(kind.count), true);
            std::memset(slot.pointer, 0, static_cast<std::size_t>(kind.count));
            break;
        case Role::pointerArray: {
            auto* array = reinterpret_cast<void**>(NewBlock(kind.channels * sizeof(void*), false));
            for (int c = 0; c < kind.channels; ++c) {
                const std::size_t bytes = static_cast<std::size_t>(kind.count) * type.scalarSize;
                array[c] = NewBlock(bytes, writable);
                Fill(static_cast<unsigned char*>(array[c]), bytes, type, kind.values);
            }
            if (variation.argument == i) SetFirst(array[0], type, variation);
            if (variation.what == What::elementNull && variation.argument == i) array[0] = nullptr;
            slot.pointer = array;
            break;
        }
        case Role::made:
            slot.pointer = NewBlock(sizeof(void*), true);
            std::memset(slot.pointer, 0, sizeof(void*));
            break;
        case Role::state:
            if (variation.argument == i && variation.what == What::null) slot.state = Slot::StateUse::none;
            if (variation.argument == i && variation.what == What::foreign) slot.state = Slot::StateUse::foreign;
            if (variation.argument == i && variation.what == What::otherState) slot.state = Slot::StateUse::other;
            break;
        default: break;
        }
    }
    if (variation.what == What::sameBuffer) {
        const int dst = variation.argument, src = static_cast<int>(variation.integer);
        if (bytesOf[dst] >= bytesOf[src])
            slots_[src].pointer = slots_[dst].pointer;
        else
            slots_[dst].pointer = slots_[src].pointer;
    }
    if (variation.what == What::null) slots_[variation.argument].pointer = nullptr;
}

inline void* CallFrame::ForeignState()
{
    constexpr std::size_t bytes = 4096;
    unsigned char* block = NewBlock(bytes, false);
    std::memset(block, 0, bytes);
    return block + bytes / 2;
}

inline void CallFrame::Snapshot()
{
    for (Block& block : blocks_)
        if (block.writable) block.copy.assign(block.data.get(), block.data.get() + block.bytes);
}

inline bool CallFrame::WrittenSinceSnapshot() const
{
    for (const Block& block : blocks_)
        if (block.writable && std::memcmp(block.copy.data(), block.data.get(), block.bytes) != 0) return true;
    return false;
}

} // namespace argument_probe
