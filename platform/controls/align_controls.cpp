#include "platform/controls/align_controls.h"

namespace platform {

namespace {

// A control to lay out and the parent it had when the layout began.
struct Placed {
    TWatched<TControl> control;
    TWinControl* parent;
};

} // namespace

void AlignControls(const std::vector<TControl*>& Controls, TRect Area)
{
    // Each control placed runs its resize handler, which may free controls
    // of the list, the parent whose list it is, or move them: the layout goes
    // over the list as it was, leaving out the controls freed or moved away
    // meanwhile (a freed parent's children are moved out of it).
    std::vector<Placed> placed;
    placed.reserve(Controls.size());
    for (TControl* c : Controls)
        placed.push_back({TWatched<TControl>(c), c->Parent()});
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (const Placed& p : placed) {
            TControl* c = p.control.Get();
            if (!c || c->Parent() != p.parent || c->Align() != align || !c->Visible()) continue;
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
