/*
 * Computes a limit on demand and reports each recomputation's change from the previous value.
 */
#include "scope/axes/cached_limits.h"

double TNZDisplayCachedValue::GetValue()
{
    if (FPopulated && FCahce) return FValue;
    // Set before the callback runs, so with caching on a nested read returns the old value instead
    // of recursing.
    FPopulated = true;
    const double previous = FValue;
    FValue = FGetLimit();
    if (OnChange) OnChange(FValue - previous);
    return FValue;
}
