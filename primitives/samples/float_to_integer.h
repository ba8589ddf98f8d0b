#pragma once
// The conversion of a single to an integer sample type by the image and sample
// conversions that take a rounding mode.

#include <cmath>
#include <limits>

#include "primitives/binding/ipp_types.h"
#include "primitives/support/scale_factor.h"

namespace own {

// Saturates at the type's limits, then rounds to nearest (ties to even) or
// truncates. A NaN has no sensible integer and becomes 0.
template <class D>
D FloatToInteger(Ipp32f value, IppRoundMode roundMode)
{
    constexpr long double high = std::numeric_limits<D>::max();
    constexpr long double low = std::numeric_limits<D>::min();
    if (value >= high) return std::numeric_limits<D>::max();
    if (value <= low) return std::numeric_limits<D>::min();
    if (std::isnan(value)) return 0;
    if (roundMode != ippRndNear) return static_cast<D>(static_cast<int>(value));
    return static_cast<D>(RoundQuotientTiesEven(value));
}

} // namespace own
