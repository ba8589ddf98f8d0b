#pragma once
// TWidgetControl: the base of the standard form controls (edits, combo
// boxes, buttons, list boxes, panels, page controls): a component owned by
// its form that drives one native Qt widget. It keeps the class library's
// control semantics the dialogs rely on: bounds in the parent's client
// coordinates, alignment of children (top, bottom, left, right, then client),
// enabling, visibility, a list of child controls, and OnEnter / OnExit on
// focus changes. Change events of the controls fire whether a value is set
// by code or by the user.
//
// The widget is owned by the control; when a parent widget is freed first
// (with its Qt children), the control notices and does not free it again.

#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/classes/component.h"
#include "platform/classes/method.h"
#include "platform/controls/control.h"

namespace platform {

class TWidgetControl : public TComponent {
    PLATFORM_CLASS(TWidgetControl, TComponent)
public:
    // Takes AWidget over; a null AWidget makes a plain container widget.
    TWidgetControl(TComponent* AOwner, QWidget* AWidget = nullptr);
    ~TWidgetControl() override;

    QWidget* Widget() const { return FWidget; }

    TWidgetControl* Parent() const { return FParent; }
    void SetParent(TWidgetControl* AParent);
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TWidgetControl* Controls(int Index) const { return FControls.at(static_cast<std::size_t>(Index)); }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    void SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
    void SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }
    // The area children are laid out in, in the control's own coordinates.
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    // A point of the control's own coordinates on the screen.
    TPoint ClientToScreen(const TPoint& P) const;
    // Sets the whole size so that the client area gets the given size.
    void SetClientWidth(int Value) { SetWidth(Value + Width() - ClientWidth()); }
    void SetClientHeight(int Value) { SetHeight(Value + Height() - ClientHeight()); }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    // Places the aligned children inside the client area.
    void Realign();

    // With AutoSize the control takes the size its content (a caption in the
    // control's font) needs, from its top-left corner, whenever the content
    // or the font changes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Focused() const { return FWidget && FWidget->hasFocus(); }
    void SetFocus();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Focus steps as the widget reports them; tests may call them directly.
    void DoEnter();
    void DoExit();

protected:
    // The widget was resized by the windowing system.
    virtual void Resized() { Realign(); }
    // The widget is about to be shown on the screen.
    virtual void Showing() {}
    // The widget's font changed (its own or, through its parents, its form's).
    virtual void FontChanged() { AdjustSize(); }
    // Fits the control to its content when AutoSize is set; the base takes
    // the widget's own idea of its size.
    virtual void AdjustSize();

private:
    class Watcher;
    QPointer<QWidget> FWidget;
    Watcher* FWatcher = nullptr;
    TWidgetControl* FParent = nullptr;
    std::vector<TWidgetControl*> FControls;
    TAlign FAlign = alNone;
    bool FAutoSize = false;
    bool FEnabled = true;
    bool FVisible = true;
};

// A plain container: panels and group boxes (a caption makes a group box).
// A group box's client area is its inside below the title and within the
// frame: aligned children fill that, never the title.
class TPanel : public TWidgetControl {
    PLATFORM_CLASS(TPanel, TWidgetControl)
public:
    explicit TPanel(TComponent* AOwner);
    std::string Caption() const;
    void SetCaption(const std::string& Value);
    TRect ClientRect() const override;

protected:
    void FontChanged() override
    {
        TWidgetControl::FontChanged();
        Realign();
    }
};

// A label is AutoSize unless told otherwise.
class TLabel : public TWidgetControl {
    PLATFORM_CLASS(TLabel, TWidgetControl)
public:
    explicit TLabel(TComponent* AOwner);
    std::string Caption() const;
    void SetCaption(const std::string& Value);
    TWidgetControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWidgetControl* Value);

private:
    TWidgetControl* FFocusControl = nullptr;
};

} // namespace platform
