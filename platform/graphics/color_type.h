#pragma once
// The type of a published colour property: a colour with a name is stored as
// that name ("clRed"), and a stored name reads as its colour; other colours
// are stored as numbers.

namespace platform {

class TTypeInfo;
const TTypeInfo* TColorTypeInfo();

} // namespace platform
