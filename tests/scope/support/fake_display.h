#pragma once
// A display for testing the scope's parts without painting: a scope whose
// data-view rectangle the test sets, whose canvases measure text with fixed
// metrics (6 pixels per character, 10 pixels high), and a recording canvas
// that logs every drawing call.

#include <string>
#include <vector>

#include "scope/core/scope_control.h"
#include "scope/views/data_view.h"

namespace scopefix {

inline platform::TSize FixedTextExtent(const std::string& Text)
{
    return {static_cast<std::int32_t>(6 * Text.size()), 10};
}

struct FakeDisplay {
    platform::TComponent owner{nullptr};
    TNZScope* scope = new TNZScope(&owner);
    platform::TBitmap target{600, 400, platform::pf32bit};
    std::vector<std::string> calls;

    explicit FakeDisplay(const platform::TRect& DataView = {40, 20, 440, 220})
    {
        SetDataViewRect(DataView);
        scope->GetDrawCanvas()->SetTextMeasurer(FixedTextExtent);
        Canvas()->SetTextMeasurer(FixedTextExtent);
        Canvas()->SetRecorder([this](const std::string& call) { calls.push_back(call); });
    }
    void SetDataViewRect(const platform::TRect& R) { scope->DataView()->SetDrawRect(R); }
    // The recording canvas.
    platform::TCanvas* Canvas() { return target.Canvas(); }
};

} // namespace scopefix
