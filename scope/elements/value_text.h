#pragma once
// FormatValueText: a measurement label's text from its template, in which
// "%V" (or "%v") stands for the value text already formatted by the axis and
// "%%" for one percent sign; a percent sign before any other character
// disappears with it, and a lone one at the end ends the text there. An
// empty template takes ADefaultTemplate.

#include <string>

class INZElementChart;

void FormatValueText(INZElementChart* AScope, const std::string& AValueText, const std::string& ALabelText,
                     std::string& AResult, const std::string& ADefaultTemplate);
