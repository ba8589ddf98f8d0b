#pragma once
// The whole-buffer value operations of double storage, shared by the real and
// the matrix buffers. The identity arguments (add or subtract 0, multiply by
// 1, divide by 0 or 1) return before the buffer is made unique, so a shared
// buffer is never copied for a no-op.

#include "primitives/binding/nz_basic_dispatcher.h"

namespace real_value_ops {

template <class B>
int Count(B& b)
{
    return static_cast<int>(b.GetSize());
}

template <class B>
void SetValue(B& b, double v)
{
    NZBasicDispatcher::ippsSet_64f(v, b.Write(), Count(b));
}

template <class B>
void Zero(B& b)
{
    NZBasicDispatcher::ippsZero_64f(b.Write(), Count(b));
}

template <class B>
void AddValue(B& b, double v)
{
    if (v != 0) NZBasicDispatcher::ippsAddC_64f_I(v, b.Modify(), Count(b));
}

template <class B>
void SubtractValue(B& b, double v)
{
    if (v != 0) NZBasicDispatcher::ippsSubC_64f_I(v, b.Modify(), Count(b));
}

template <class B>
void MultiplyValue(B& b, double v)
{
    if (v != 1) NZBasicDispatcher::ippsMulC_64f_I(v, b.Modify(), Count(b));
}

template <class B>
void DivideValue(B& b, double v)
{
    if (v != 0 && v != 1) NZBasicDispatcher::ippsDivC_64f_I(v, b.Modify(), Count(b));
}

} // namespace real_value_ops
