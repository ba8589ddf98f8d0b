#include "platform/controls/docking.h"

#include <QWidget>

#include "platform/controls/drag_drop.h"
#include "platform/controls/win_control.h"

namespace platform {

namespace {

// The small tool window a floating control lives in: its own top-level
// window, its position a screen position, the control filling it.
class TFloatingDockHost : public TCustomControl {
public:
    explicit TFloatingDockHost(const TRect& ScreenPos) : TCustomControl(nullptr)
    {
        SetBounds(ScreenPos.Left, ScreenPos.Top, ScreenPos.Width(), ScreenPos.Height());
    }

    void Show()
    {
        if (!HandleNeeded()) return;
        QWidget* window = Handle();
        window->setWindowFlag(Qt::Tool);
        window->setGeometry(Left(), Top(), Width(), Height());
        window->show();
    }
};

bool IsWithin(const TControl* Control, const TControl* Ancestor)
{
    for (const TControl* c = Control; c; c = c->Parent())
        if (c == Ancestor) return true;
    return false;
}

} // namespace

TWinControl* DockSiteAt(const TPoint& ScreenPos, const TControl* Dragged)
{
    for (TControl* c = ControlAtScreen(ScreenPos); c; c = c->Parent()) {
        auto* site = dynamic_cast<TWinControl*>(c);
        if (site && site->DockSite() && site->Visible() && site->Enabled() && !IsWithin(site, Dragged)) return site;
    }
    return nullptr;
}

void TControl::ManualDock(TWinControl* NewDockSite, TControl*, TAlign ControlSide)
{
    if (!NewDockSite) {
        const TPoint origin = ClientToScreen({0, 0});
        ManualFloat({origin.X, origin.Y, origin.X + Width(), origin.Y + Height()});
        return;
    }
    if (IsWithin(NewDockSite, this)) return;
    // Each step runs the handlers of the controls laid out (a resize), which
    // may free this control or the site: nothing freed is touched after it.
    const TWatched<TControl> self(this);
    const TWatched<TWinControl> site(NewDockSite);
    if (ControlSide != alNone) SetAlign(ControlSide);
    if (self && site) DockAt(site.Get(), {Left(), Top()});
}

void TControl::DockAt(TWinControl* Site, const TPoint& ClientPos)
{
    const TWatched<TControl> self(this);
    SetParent(Site);
    if (self) SetBounds(ClientPos.X, ClientPos.Y, Width(), Height());
    if (self) ReleaseFloatHost();
}

void TControl::ManualFloat(const TRect& ScreenPos)
{
    // Each step runs the control's handlers (a resize), which may free it,
    // and with it its tool window: nothing freed is touched after it.
    const TWatched<TControl> self(this);
    if (auto* host = dynamic_cast<TFloatingDockHost*>(FFloatHost.Get())) {
        host->SetBounds(ScreenPos.Left, ScreenPos.Top, ScreenPos.Width(), ScreenPos.Height());
    } else {
        host = new TFloatingDockHost(ScreenPos);
        host->SetColor(Color());
        // The window first, so that the control's own window moves into it;
        // the control owns it before it moves in, so it goes with the control.
        host->HandleNeeded();
        FFloatHost = host;
        SetParent(host);
    }
    if (self) SetBounds(0, 0, ScreenPos.Width(), ScreenPos.Height());
    if (!self) return;
    if (auto* host = dynamic_cast<TFloatingDockHost*>(FFloatHost.Get())) host->Show();
}

void TControl::ReleaseFloatHost()
{
    if (!FFloatHost) return;
    TWinControl* host = FFloatHost.Get();
    FFloatHost = nullptr;
    if (Parent() == host) SetParent(nullptr);
    delete host;
}

void TControl::DoStartDock(TDragDockObject*& DragObject)
{
    if (OnStartDock) OnStartDock(this, DragObject);
}

void TControl::DoEndDock(TObject* Target, int X, int Y)
{
    if (OnEndDock) OnEndDock(this, Target, X, Y);
}

} // namespace platform
