/*
 * Filters keys, cleans text and converts numbers for two kinds of edit: digits only, and real
 * numbers. The key steps stop unwanted characters as they are typed, the cleaning functions remove
 * those that got into the text another way, and the parsers decide whether what remains is a
 * number. Conversion uses from_chars and to_chars, which ignore the C locale, so the decimal
 * separator is swapped in and out by hand.
 */
#include "editors/frame/edit_rules.h"

#include <charconv>
#include <cmath>

#include "platform/base/format_settings.h"
#include "platform/widgets/edit.h"

namespace {
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
// Judges single characters, not their order: "1e-" passes here and is turned down by
// ParseEditReal.
bool IsNumberAscii(char C) { return IsDigit(C) || C == '-' || C == '.' || C == '+' || C == 'E' || C == 'e'; }
} // namespace

std::string DigitsOnly(const std::string& Text)
{
    std::string digits;
    for (char c : Text)
        if (IsDigit(c)) digits += c;
    return digits;
}

int EditTextToInt(const std::string& Text, int Fallback)
{
    int value = 0;
    const char* end = Text.data() + Text.size();
    const auto [stop, error] = std::from_chars(Text.data(), end, value);
    // The whole text must be consumed: "12a" stops at the 'a' and gives Fallback, as does a number
    // too large for int. A leading minus is read, so "-5" gives -5 here, while CleanNumericEdit
    // strips the sign first and gives 5.
    return Text.empty() || error != std::errc{} || stop != end ? Fallback : value;
}

int CleanNumericEdit(platform::TEdit* Edit)
{
    const std::string text = Edit->Text();
    const std::string digits = DigitsOnly(text);
    if (digits != text) Edit->SetText(digits);
    return EditTextToInt(digits);
}

void NumericEditKeyPress(char& Key, const std::function<void(bool)>& EnableOK)
{
    if (Key == '\r') {
        EnableOK(true);
        Key = 0;
    } else if (Key == 27) {
        // Key is left as it is, unlike for Enter, so Escape can still act further on.
        EnableOK(true);
    } else if (IsDigit(Key)) {
        // Once the default is away from OK, Enter pressed in the edit ends the typing instead of
        // confirming the dialog.
        EnableOK(false);
    } else if (static_cast<unsigned char>(Key) >= 32) {
        // The cast matters where char is signed: bytes from 128 up would be negative, count as
        // control characters and pass.
        Key = 0;
    }
}

std::string FormatEditReal(double Value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, Value);
    if (error != std::errc{}) return {};
    std::string text(buffer, end);
    const auto point = text.find('.');
    // Whole numbers such as "3" and forms such as "1e+20" have no point to replace.
    if (point == std::string::npos) return text;
    return text.substr(0, point) + platform::DecimalSeparator() + text.substr(point + 1);
}

bool ParseEditReal(const std::string& Text, double& Value)
{
    // The separator the edit showed stands for the point from_chars reads.
    std::string text = Text;
    const std::string separator = platform::DecimalSeparator();
    // Only the first separator is replaced: "1,5" becomes "1.5", but "1,5,2" becomes "1.5,2",
    // where parsing stops at the comma and the result is false.
    if (const auto at = text.find(separator); separator != "." && at != std::string::npos)
        text = text.substr(0, at) + "." + text.substr(at + separator.size());
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    const std::size_t last = text.find_last_not_of(' ');
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars accepts a leading minus but no plus, so the plus is skipped here.
    if (*begin == '+') ++begin;
    double parsed = 0;
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    // from_chars also reads "inf" and "nan", which the finite check rejects. Value is written only
    // after every check has passed.
    if (error != std::errc{} || stop != end || !std::isfinite(parsed)) return false;
    Value = parsed;
    return true;
}

bool IsRealEditChar(char C)
{
    if (IsNumberAscii(C)) return true;
    const std::string separator = platform::DecimalSeparator();
    // Key steps see one byte at a time, so a separator of several bytes cannot be recognised here.
    return separator.size() == 1 && C == separator[0];
}

void RealEditKeyPress(char& Key, const std::function<void(bool)>& EnableOK)
{
    if (Key == '\r') {
        EnableOK(true);
        Key = 0;
    } else if (Key == 27) {
        EnableOK(true);
    } else if (static_cast<unsigned char>(Key) < 32) {
    } else if (IsRealEditChar(Key)) {
        EnableOK(false);
    } else {
        Key = 0;
    }
}

void CleanRealEdit(platform::TEdit* Edit)
{
    const std::string text = Edit->Text();
    const std::string separator = platform::DecimalSeparator();
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        // The separator is kept whole, however many bytes it has.
        if (text.compare(i, separator.size(), separator) == 0) {
            kept += separator;
            i += separator.size();
        } else {
            if (IsNumberAscii(text[i])) kept += text[i];
            ++i;
        }
    }
    if (kept != text) Edit->SetText(kept);
}

double EditTextToReal(const std::string& Text)
{
    double value = 0;
    // Zero stands for both "0" and unreadable text; a caller that must tell them apart needs
    // ParseEditReal.
    return ParseEditReal(Text, value) ? value : 0.0;
}
