/*
 * Expands the template from left to right: each pass moves the text before the next percent sign
 * into the result, then drops the sign and its escape character, so inserted value text is not
 * scanned again.
 */
#include "scope/elements/value_text.h"

void FormatValueText(INZElementChart*, const std::string& AValueText, const std::string& ALabelText,
                     std::string& AResult, const std::string& ADefaultTemplate)
{
    std::string text = ALabelText.empty() ? ADefaultTemplate : ALabelText;
    AResult.clear();
    for (std::size_t percent = text.find('%'); percent != std::string::npos; percent = text.find('%')) {
        AResult += text.substr(0, percent);
        text.erase(0, percent + 1);
        if (text.empty()) return;
        const char escape = text[0];
        if (escape == '%')
            AResult += '%';
        else if (escape == 'V' || escape == 'v')
            AResult += AValueText;
        text.erase(0, 1);
    }
    AResult += text;
}
