#pragma once
// Element loops shared by the element-wise entry points. Each checks its
// pointers first and its length second, as every entry point does, and only
// then touches an element; the per-element work is the functor's.

#include "primitives/binding/ipp_types.h"

namespace own::loop {

template <class... P>
inline bool anyNil(const P*... p)
{
    return ((p == nullptr) || ...);
}

// The usual first two checks: -8 for a nil pointer, -6 for a length below 1.
template <class... P>
inline IppStatus check(int len, const P*... p)
{
    if (anyNil(p...)) return ippStsNullPtrErr;
    if (len < 1) return ippStsSizeErr;
    return ippStsNoErr;
}

// dst[i] = f(src[i]); src may be dst (the in-place forms).
template <class S, class D, class F>
inline IppStatus unary(const S* src, D* dst, int len, F f)
{
    if (IppStatus st = check(len, src, dst)) return st;
    for (int i = 0; i < len; ++i)
        dst[i] = f(src[i]);
    return ippStsNoErr;
}

// dst[i] = f(a[i], b[i]); dst may be a (the in-place forms pass srcDst as a).
template <class A, class B, class D, class F>
inline IppStatus binary(const A* a, const B* b, D* dst, int len, F f)
{
    if (IppStatus st = check(len, a, b, dst)) return st;
    for (int i = 0; i < len; ++i)
        dst[i] = f(a[i], b[i]);
    return ippStsNoErr;
}

// dst[i] = f(src[i]) after the checks of a one-pointer in-place form.
template <class T, class F>
inline IppStatus inPlace(T* srcDst, int len, F f)
{
    return unary(srcDst, srcDst, len, f);
}

} // namespace own::loop
