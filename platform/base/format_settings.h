#pragma once
// The process's format settings, as the class library keeps them: the
// decimal separator that numbers shown to the user carry. It is taken from
// the user's locale (LC_ALL, LC_NUMERIC or LANG of the environment) when it
// is first asked for, so it does not depend on what the C library's current
// locale is at that moment; a separator of several bytes (U+066B, the Arabic
// decimal separator, is two in UTF-8) is kept whole. Any thread may read it.
//
// Text that is stored or read back by the program (forms, files) never uses
// this setting: it is written with '.' always.

#include <string>
#include <string_view>

namespace platform {

// The decimal separator of shown numbers (UTF-8, one character).
std::string DecimalSeparator();
// Replaces it; an empty text or one longer than a character of UTF-8 can be
// (4 bytes) leaves it as it was.
void SetDecimalSeparator(std::string_view Separator);
// Takes it from the user's locale again, as at start; false (and '.') when
// that locale is not installed.
bool LoadFormatSettings();

} // namespace platform
