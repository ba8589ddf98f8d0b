#pragma once
// The stored property "_Floats" of every component, control and persistent of
// the system. The class library's streaming leaves out a float property whose
// value is 0, so a property whose constructor sets another value would read
// back wrong; "_Floats" carries exactly those: an outer list of
// (name, value) lists in name order, written only when some published plain
// float reads 0 (or NaN).
//
//   _Floats = (
//     (
//       Gain
//       0))

#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"

// A float type that is not a date or time ("TDateTime", "TDate", "TTime").
bool IsPlainFloatType(const platform::TTypeInfo* Type);

// Defines "_Floats" for Instance on Filer; called from DefineProperties.
void DefineFloatsProperty(platform::TFiler& Filer, platform::TObject* Instance);
