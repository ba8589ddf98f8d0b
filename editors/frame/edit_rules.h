#pragma once
// The rules every numeric edit of the settings dialogs follows, and the
// text form of numbers in edits. Numbers are written and read with a point
// as the decimal separator whatever the user's locale, so "1,5" is never
// read as 15 and a value always reads back as it was shown.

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

// A real number as an edit shows it: shortest round-trip form, '.' decimal.
std::string FormatEditReal(double Value);
// Reads a real number written with '.'; blanks around it are allowed. False
// (Value untouched) for anything else, a comma included.
bool ParseEditReal(const std::string& Text, double& Value);

// The characters a coordinate edit keeps: digits, '-', '.', '+', 'E', 'e'.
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
