#pragma once
// Display names of an enumeration's values for combo boxes.

#include <string>
#include <vector>

#include "platform/classes/typinfo.h"

// One name per value, in order. StripPrefix drops the leading characters
// that are not capitals (fmDropData -> DropData); SplitWords puts a blank
// before every capital, digit or other non-letter after the first character
// (Drop Data).
void EnumNamesToStrings(const platform::TTypeInfo* TypeInfo, std::vector<std::string>& Strings, bool StripPrefix,
                        bool SplitWords);
