#include "platform/controls/align_controls.h"

namespace platform {

void AlignControls(const std::vector<TControl*>& Controls, TRect Area)
{
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : Controls) {
            if (c->Align() != align || !c->Visible()) continue;
            switch (align) {
            case alTop:
                c->SetBounds(Area.Left, Area.Top, Area.Width(), c->Height());
                Area.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(Area.Left, Area.Bottom - c->Height(), Area.Width(), c->Height());
                Area.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(Area.Left, Area.Top, c->Width(), Area.Height());
                Area.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(Area.Right - c->Width(), Area.Top, c->Width(), Area.Height());
                Area.Right -= c->Width();
                break;
            case alClient: c->SetBounds(Area.Left, Area.Top, Area.Width(), Area.Height()); break;
            default: break;
            }
        }
    }
}

} // namespace platform
