#pragma once
// TWidgetControl: the base of the standard form controls (edits, combo
// boxes, buttons, list boxes, panels, page controls, labels, track and
// progress bars): a window control whose window is one native Qt widget
// instead of a painted one. Bounds, alignment of children (top, bottom,
// left, right, then client), visibility, enabling, focus and OnEnter /
// OnExit are the window control's; the widget reports its resizes, moves,
// focus changes, showing and font changes back to the control. Change
// events of the controls fire whether a value is set by code or by the user.
//
// The widget is owned by the control; when a parent widget is freed first
// (with its Qt children), the control notices and does not free it again.
// A control made without a widget application has no widget: it keeps its
// bounds and whatever state its class keeps itself.

#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/classes/component.h"
#include "platform/classes/method.h"
#include "platform/controls/win_control.h"
#include "platform/graphics/font.h"

namespace platform {

class TWidgetControl : public TWinControl {
    PLATFORM_CLASS(TWidgetControl, TWinControl)
public:
    // Takes AWidget over; a null AWidget makes a plain container widget
    // when there is a widget application, and no widget otherwise.
    TWidgetControl(TComponent* AOwner, QWidget* AWidget = nullptr);
    ~TWidgetControl() override;

    // Whether widgets can be made (a widget application runs).
    static bool WidgetsAvailable();

    QWidget* Widget() const { return WindowIfAllocated(); }

    // The parent and children of a form's control are form controls too.
    TWidgetControl* Parent() const { return dynamic_cast<TWidgetControl*>(TWinControl::Parent()); }
    TWidgetControl* Controls(int Index) const { return dynamic_cast<TWidgetControl*>(TWinControl::Controls(Index)); }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // With AutoSize the control takes the size its content (a caption in the
    // control's font) needs, from its top-left corner, whenever the content
    // or the font changes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    // The control's own font, used when ParentFont is off; otherwise the
    // control draws in its parent's (in the end its form's) font. Changing
    // the font turns ParentFont off, as reading a stored Font does.
    TFont* Font() const { return &FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);

    // Focus steps as the widget reports them; tests may call them directly.
    void DoEnter() override;
    using TWinControl::DoExit;

protected:
    // The control's size changed (by code, alignment or the windowing
    // system), after its children were aligned again.
    virtual void Resized() {}
    // The widget is about to be shown on the screen.
    virtual void Showing() {}
    // The widget's font changed (its own or, through its parents, its form's).
    virtual void FontChanged() { AdjustSize(); }
    // Fits the control to its content when AutoSize is set; the base takes
    // the widget's own idea of its size.
    virtual void AdjustSize();

    void Resize() override
    {
        Resized();
        TWinControl::Resize();
    }
    // The widget is the window: nothing painted is made in its place.
    void CreateWnd() override {}
    void VisibleChanged() override;

private:
    class Watcher;
    Watcher* FWatcher = nullptr;
    bool FAutoSize = false;
    mutable TFont FFont;
    bool FParentFont = true;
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

// A label is AutoSize unless told otherwise. It keeps its caption itself,
// so a form read without a widget application still has it.
class TLabel : public TWidgetControl {
    PLATFORM_CLASS(TLabel, TWidgetControl)
public:
    explicit TLabel(TComponent* AOwner);
    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    TWidgetControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWidgetControl* Value);

private:
    std::string FCaption;
    TWidgetControl* FFocusControl = nullptr;
};

} // namespace platform
