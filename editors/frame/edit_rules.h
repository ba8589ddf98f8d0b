#pragma once
// The rules every numeric edit of the settings dialogs follows, and the
// text form of numbers in edits. Numbers are shown with the process's
// decimal separator (the user's locale, platform/base/format_settings.h) and
// read back with it or with '.', whatever the C library's locale is, so a
// value always reads back as it was shown and "1,5" is never read as 15.

#include <functional>
#include <string>

namespace platform {
class TEdit;
}

// The text with every character that is not a digit '0'..'9' removed.
std::string DigitsOnly(const std::string& Text);
// An edit's digits as a number: Fallback when empty or out of range.
int EditTextToInt(const std::string& Text, int Fallback = 1);
// Removes the non-digits from Edit's text (writing it back only when that
// changes it) and returns its number as EditTextToInt reads it.
int CleanNumericEdit(platform::TEdit* Edit);

// The key step of a numeric edit: Enter makes OK the default again and is
// swallowed, Escape makes OK the default again, a digit takes the default
// from OK while the user types, any other printable character is swallowed
// (Key becomes 0), control characters pass.
void NumericEditKeyPress(char& Key, const std::function<void(bool)>& EnableOK);

// A real number as an edit shows it: shortest round-trip form with the
// process's decimal separator.
std::string FormatEditReal(double Value);
// Reads a real number written with the process's decimal separator or with
// '.'; blanks around it are allowed. False (Value untouched) for anything
// else, such as a comma where the separator is '.'.
bool ParseEditReal(const std::string& Text, double& Value);

// The characters a coordinate edit keeps: digits, '-', '.', '+', 'E', 'e'
// and the process's decimal separator (typed as one key when it is one byte;
// a separator of several bytes comes in through the edit's own typing and
// is kept whole by CleanRealEdit).
bool IsRealEditChar(char C);
// The key step of a coordinate edit: Enter (swallowed) and Escape make OK
// the default again, an accepted character takes the default from OK, any
// other printable character is swallowed, control characters pass.
void RealEditKeyPress(char& Key, const std::function<void(bool)>& EnableOK);
// Removes the characters a coordinate edit does not keep from its text
// (writing it back only when that changes it).
void CleanRealEdit(platform::TEdit* Edit);
// A coordinate edit's number: 0 when the text is no number.
double EditTextToReal(const std::string& Text);
