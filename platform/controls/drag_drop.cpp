#include "platform/controls/drag_drop.h"

#include <cstdlib>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/controls/control_window.h"
#include "platform/controls/cursor_pos.h"
#include "platform/controls/docking.h"
#include "platform/controls/win_control.h"
#include "platform/mainthread/application_exception.h"

namespace platform {

const TClassInfo& TDragObject::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TDragObject>("TDragObject").Build();
    return info;
}

const TClassInfo& TDragControlObject::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TDragControlObject>("TDragControlObject").Build();
    return info;
}

const TClassInfo& TDragDockObject::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TDragDockObject>("TDragDockObject").Build();
    return info;
}

TObject* DragSourceOf(TDragObject* DragObject)
{
    if (auto* controlObject = dynamic_cast<TDragControlObject*>(DragObject)) return controlObject->Control();
    return DragObject;
}

namespace {

constexpr int kDefaultDragThreshold = 5;

// The drag in progress. Each step of a session holds it too, so a session
// that a handler ended (by freeing its source, say) lives on under the step
// that called the handler, and a drag the handler began cannot be taken for
// it.
std::shared_ptr<TDragSession> gActive;
TPoint gLastPress{};

TPoint ScreenPointOf(const QMouseEvent* Event)
{
    const QPoint p = Event->globalPosition().toPoint();
    return {p.x(), p.y()};
}

} // namespace

// Takes the mouse and Escape from every widget while a drag runs. One object
// for the process, installed on the application for each drag: a filter that
// removed and freed itself while Qt walks the filters would be unsafe.
class DragCapture : public QObject {
public:
    static DragCapture& Instance()
    {
        static auto* capture = new DragCapture;
        return *capture;
    }

    void Start(std::weak_ptr<TDragSession> Session)
    {
        FSession = std::move(Session);
        if (auto* app = QCoreApplication::instance()) app->installEventFilter(this);
    }

    void Stop()
    {
        FSession.reset();
        if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        // Widgets only: the window behind them must still see every press and
        // release, or Qt's own tracking of the pressed widget goes astray.
        if (!Watched->isWidgetType()) return false;
        const std::shared_ptr<TDragSession> session = FSession.lock();
        if (!session) return false;
        // A handler's exception goes to the application's handler here: it
        // must never unwind through Qt's event delivery.
        switch (Event->type()) {
        case QEvent::MouseMove:
            CallGuarded([&] { session->MoveTo(ScreenPointOf(static_cast<QMouseEvent*>(Event))); });
            return true;
        case QEvent::MouseButtonRelease:
            CallGuarded([&] {
                session->MoveTo(ScreenPointOf(static_cast<QMouseEvent*>(Event)));
                if (TDragSession::Active() == session.get()) session->Done(true);
            });
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(Event)->key() != Qt::Key_Escape) return false;
            CallGuarded([&] { session->Done(false); });
            return true;
        default: return false;
        }
    }

private:
    std::weak_ptr<TDragSession> FSession;
};

TControl* ControlAtScreen(const TPoint& ScreenPos)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    TWinControl* found = nullptr;
    for (QWidget* w = QApplication::widgetAt(ScreenPos.X, ScreenPos.Y); w && !found; w = w->parentWidget()) {
        TWinControl* control = TWinControl::FromWindow(w);
        if (control && control->Enabled()) found = control;
        if (w->isWindow()) break;
    }
    if (!found) return nullptr;
    const TPoint local = found->ScreenToClient(ScreenPos);
    for (int i = found->ControlCount() - 1; i >= 0; --i) {
        TControl* child = found->Controls(i);
        if (!dynamic_cast<TWinControl*>(child) && child->Visible() && child->Enabled() &&
            child->BoundsRect().Contains(local))
            return child;
    }
    return found;
}

TDragSession* TDragSession::Active() { return gActive.get(); }

void TDragSession::NotePress(const TPoint& ScreenPos) { gLastPress = ScreenPos; }

TDragSession::TDragSession(TControl* Source, const TPoint& ScreenPos, int Threshold)
    : FSource(Source), FDock(Source->DragKind() == dkDock), FStart(ScreenPos), FThreshold(Threshold)
{
    const TPoint origin = Source->ClientToScreen({0, 0});
    FStartRect = {origin.X, origin.Y, origin.X + Source->Width(), origin.Y + Source->Height()};
}

TDragSession::~TDragSession() = default;

void TDragSession::Begin(TControl* Source, const TPoint& ScreenPos, bool Immediate, int Threshold)
{
    if (gActive) return;
    const std::shared_ptr<TDragSession> session(
        new TDragSession(Source, ScreenPos, Threshold < 0 ? kDefaultDragThreshold : Threshold));
    gActive = session;
    try {
        session->Start();
    } catch (...) {
        // A start handler that fails leaves no drag behind.
        if (gActive == session) {
            gActive.reset();
            session->Finish();
        }
        throw;
    }
    if (gActive == session && Immediate) {
        session->Activate();
        session->MoveTo(ScreenPos);
    }
}

void TDragSession::Start()
{
    // The start handler may supply the drag object; otherwise the control's
    // own stands for it. The handler may also end the drag (or free the
    // control): nothing of the session is touched after that.
    if (FDock) {
        TDragDockObject* object = nullptr;
        FSource->DoStartDock(object);
        if (gActive.get() != this) return;
        if (!object) {
            FOwnObject = std::make_unique<TDragDockObject>(FSource.Get());
            object = static_cast<TDragDockObject*>(FOwnObject.get());
        }
        object->FDockRect = FStartRect;
        FObject = object;
    } else {
        TDragObject* object = nullptr;
        FSource->DoStartDrag(object);
        if (gActive.get() != this) return;
        if (!object) {
            FOwnObject = std::make_unique<TDragControlObject>(FSource.Get());
            object = FOwnObject.get();
        }
        FObject = object;
    }
    FObject->FDragPos = FStart;
    DragCapture::Instance().Start(weak_from_this());
}

void TDragSession::Activate()
{
    FPending = false;
    ShowCursor(FDock ? crDefault : crNoDrop);
}

void TDragSession::MoveTo(const TPoint& ScreenPos)
{
    const std::shared_ptr<TDragSession> self = shared_from_this();
    if (FEnding) return;
    if (FPending) {
        if (std::abs(ScreenPos.X - FStart.X) < FThreshold && std::abs(ScreenPos.Y - FStart.Y) < FThreshold) return;
        Activate();
    }
    const std::exception_ptr failure = CallKeepingError([&] {
        if (FDock)
            MoveDock(ScreenPos);
        else
            MoveDrag(ScreenPos);
    });
    if (!failure) return;
    // A handler that failed ends the drag as cancelled (unless it ended the
    // drag itself) without asking any target again, so the failed one is not
    // asked to leave; the source hears its end, and the failure goes on.
    if (gActive == self) End(false, failure);
    std::rethrow_exception(failure);
}

bool TDragSession::AskTarget(TDragState State)
{
    TControl* target = FObject->DragTarget();
    const TPoint local = target->ScreenToClient(FObject->FDragPos);
    bool accept = false;
    target->DragOver(DragSourceOf(FObject), local.X, local.Y, State, accept);
    return accept;
}

void TDragSession::MoveDrag(const TPoint& ScreenPos)
{
    // Each handler may end the drag, nothing of which is touched after
    // that, or free the control the mouse went on to.
    const TWatched<TControl> target(ControlAtScreen(ScreenPos));
    if (target.Get() != FObject->DragTarget()) {
        if (FObject->FDragTarget) {
            AskTarget(dsDragLeave);
            if (gActive.get() != this) return;
        }
        FObject->FDragTarget = target.Get();
        FObject->FDragPos = ScreenPos;
        if (target) {
            AskTarget(dsDragEnter);
            if (gActive.get() != this) return;
        }
    }
    FObject->FDragPos = ScreenPos;
    const bool accepted = FObject->FDragTarget && AskTarget(dsDragMove);
    if (gActive.get() != this) return;
    FObject->FAccepted = accepted;
    ShowCursor(accepted ? FSource->DragCursor() : crNoDrop);
}

void TDragSession::MoveDock(const TPoint& ScreenPos)
{
    auto* object = static_cast<TDragDockObject*>(FObject);
    const int dx = ScreenPos.X - FStart.X, dy = ScreenPos.Y - FStart.Y;
    object->FDockRect = {FStartRect.Left + dx, FStartRect.Top + dy, FStartRect.Right + dx, FStartRect.Bottom + dy};
    object->FDockSite = DockSiteAt(ScreenPos, FSource.Get());
    object->FDragTarget = object->DockSite();
    object->FDragPos = ScreenPos;
    // Dropped anywhere a dockable control floats, so only a site changes the
    // cursor.
    object->FAccepted = true;
    ShowCursor(object->FDockSite ? FSource->DragCursor() : crDefault);
}

void TDragSession::ShowCursor(TCursor Cursor)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    const QCursor shape(ControlWindow::CursorShapeOf(Cursor));
    if (FCursorShown) {
        QGuiApplication::changeOverrideCursor(shape);
    } else {
        QGuiApplication::setOverrideCursor(shape);
        FCursorShown = true;
    }
}

void TDragSession::Finish()
{
    DragCapture::Instance().Stop();
    if (FCursorShown) QGuiApplication::restoreOverrideCursor();
    FCursorShown = false;
}

void TDragSession::Done(bool Drop)
{
    const std::shared_ptr<TDragSession> self = shared_from_this();
    if (gActive != self || FEnding) return;
    FEnding = true;
    // The target is asked once more as the mouse leaves it for the drop; its
    // answer decides. A drag that never started (or was ended by its own
    // start handler) has no target; a dock drag that started always lands,
    // on a site or floating.
    const bool started = !FPending && FObject;
    bool accepted = false;
    std::exception_ptr failure;
    if (started && FDock) {
        accepted = Drop;
    } else if (started && FObject->FDragTarget) {
        // A target whose answer fails refuses the drop.
        failure = CallKeepingError([&] { accepted = AskTarget(dsDragLeave) && Drop; });
        if (gActive != self) {
            if (failure) std::rethrow_exception(failure);
            return;
        }
    }
    End(accepted, failure);
}

void TDragSession::End(bool Accepted, std::exception_ptr Failure)
{
    // No longer reachable, the session lives until its end events are over.
    const std::shared_ptr<TDragSession> self = shared_from_this();
    gActive.reset();
    Finish();
    if (FDock)
        EndDock(Accepted, Failure);
    else
        EndDrag(Accepted, Failure);
    if (Failure) std::rethrow_exception(Failure);
}

void TDragSession::EndDock(bool Accepted, std::exception_ptr& Failure)
{
    auto* object = static_cast<TDragDockObject*>(FObject);
    const TWatched<TWinControl> site(Accepted ? object->DockSite() : nullptr);
    const bool floating = Accepted && !site;
    TPoint at{};
    // Docking and floating run the control's own handlers (a resize): one
    // that fails leaves the control where it got to, and it still hears its
    // end; one that frees the site leaves no site, one that frees the
    // control no one to hear it.
    const std::exception_ptr placeFailure = CallKeepingError([&] {
        if (site)
            FSource->DockAt(site.Get(), site->ScreenToClient({object->FDockRect.Left, object->FDockRect.Top}));
        else if (floating)
            FSource->ManualFloat(object->FDockRect);
    });
    KeepFirstError(Failure, placeFailure);
    if (site) {
        at = site->ScreenToClient(object->FDragPos);
    } else if (floating) {
        // Floated: there is no target to be relative to.
        at = object->FDragPos;
    }
    if (FSource) KeepFirstError(Failure, CallKeepingError([&] { FSource->DoEndDock(site.Get(), at.X, at.Y); }));
}

void TDragSession::EndDrag(bool Accepted, std::exception_ptr& Failure)
{
    TWatched<TControl> target(Accepted ? FObject->DragTarget() : nullptr);
    TPoint at{};
    if (target) {
        at = target->ScreenToClient(FObject->FDragPos);
        const std::exception_ptr dropFailure =
            CallKeepingError([&] { target->DragDrop(DragSourceOf(FObject), at.X, at.Y); });
        // A target that freed itself in its drop handler is no target; one
        // whose drop failed took nothing.
        if (dropFailure) {
            target = nullptr;
            at = {};
            KeepFirstError(Failure, dropFailure);
        }
    }
    if (FSource) KeepFirstError(Failure, CallKeepingError([&] { FSource->DoEndDrag(target.Get(), at.X, at.Y); }));
}

void TDragSession::ControlDestroyed(TControl* Control)
{
    // The source goes: its drag ends without a word. The controls a session
    // names turn null by themselves.
    if (!gActive || gActive->Source() != Control) return;
    const std::shared_ptr<TDragSession> ended = std::move(gActive);
    ended->Finish();
}

// The control's side.

void TControl::BeginDrag(bool Immediate, int Threshold)
{
    if (TDragSession::Active()) return;
    // A press in progress on this control is released here (with its click):
    // the drag takes the mouse from now on, and the control must not wait
    // for a release it will never see.
    const bool pressed = FClicking;
    if (pressed) {
        const TPoint at = ScreenToClient(gLastPress);
        // Its click handler may free the control.
        const TWatched<TControl> self(this);
        DispatchMouseUp(mbLeft, TShiftState{}, at.X, at.Y);
        if (!self) return;
    }
    // Begun from a press handler the drag starts where the press was;
    // begun otherwise, where the mouse is.
    TPoint from = gLastPress;
    if (!pressed) GetScreenCursorPos(from);
    TDragSession::Begin(this, from, Immediate, Threshold);
}

void TControl::EndDrag(bool Drop)
{
    if (const std::shared_ptr<TDragSession> session = gActive; session && session->Source() == this)
        session->Done(Drop);
}

bool TControl::Dragging() const
{
    const TDragSession* session = TDragSession::Active();
    return session && session->Source() == this;
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    Accept = static_cast<bool>(OnDragOver);
    if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y)
{
    if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TDragObject*& DragObject)
{
    if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y)
{
    if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

} // namespace platform
