#include "editors/frame/edit_rules.h"

#include <charconv>
#include <cmath>

#include "platform/widgets/edit.h"

namespace {
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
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
        EnableOK(true);
    } else if (IsDigit(Key)) {
        EnableOK(false);
    } else if (static_cast<unsigned char>(Key) >= 32) {
        Key = 0;
    }
}

std::string FormatEditReal(double Value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, Value);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

bool ParseEditReal(const std::string& Text, double& Value)
{
    std::size_t first = Text.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    const std::size_t last = Text.find_last_not_of(' ');
    const char* begin = Text.data() + first;
    const char* end = Text.data() + last + 1;
    if (*begin == '+') ++begin;
    double parsed = 0;
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    if (error != std::errc{} || stop != end || !std::isfinite(parsed)) return false;
    Value = parsed;
    return true;
}

bool IsRealEditChar(char C) { return IsDigit(C) || C == '-' || C == '.' || C == '+' || C == 'E' || C == 'e'; }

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
    std::string kept;
    for (char c : text)
        if (IsRealEditChar(c)) kept += c;
    if (kept != text) Edit->SetText(kept);
}

double EditTextToReal(const std::string& Text)
{
    double value = 0;
    return ParseEditReal(Text, value) ? value : 0.0;
}
