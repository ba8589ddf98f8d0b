#pragma once
// The standard controls the main form places, as the form's stored
// description gives them: a label, a track bar and a progress bar. Each is a
// component of the form holding its stored values (bounds, caption, range,
// position, orientation, tick marks, font); it drives one Qt widget once the
// form has made its window (Attach), and works without one, so the form's
// handlers can be driven without a display.
//
// TTrackBar's OnChange fires whenever Position changes, by code or by the
// user, as the class library's track bar does; reading a description stores
// Position before OnChange, so reading fires nothing. A vertical track bar
// has its Min at the top.

#include <cstdint>
#include <string>

#include <QFont>
#include <QPointer>
#include <QWidget>

#include "platform/classes/component.h"
#include "platform/classes/method.h"
#include "platform/classes/persistent.h"
#include "platform/classes/typinfo.h"
#include "platform/controls/control.h"

namespace kelvane {

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };

// The stored font of a control: height in pixels (negative, as stored) and face.
class TControlFont : public platform::TPersistent {
    PLATFORM_CLASS(TControlFont, platform::TPersistent)
public:
    std::int32_t Height = -11;
    std::string Name = "MS Sans Serif";
    bool Bold = false;
    // The Qt font of these values (the height as pixels).
    QFont ToQFont() const;
};

// Bounds, alignment, font and the widget of a placed control.
class TPlacedControl : public platform::TComponent {
    PLATFORM_CLASS(TPlacedControl, platform::TComponent)
public:
    explicit TPlacedControl(platform::TComponent* AOwner);
    ~TPlacedControl() override;

    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    platform::TAlign Align = platform::alNone;
    TControlFont* Font() const { return FFont; }

    // Makes the widget inside AParent (whose client size is given, for the
    // alignment) and shows the stored values in it.
    void Attach(QWidget* AParent, int AClientWidth, int AClientHeight);
    QWidget* Widget() const { return FWidget; }

protected:
    virtual QWidget* MakeWidget(QWidget* AParent) = 0;
    virtual void Update() {}
    QPointer<QWidget> FWidget;

private:
    TControlFont* FFont;
};

class TLabel : public TPlacedControl {
    PLATFORM_CLASS(TLabel, TPlacedControl)
public:
    using TPlacedControl::TPlacedControl;
    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    // With AutoSize (the default) the label's Width and Height follow its
    // caption in its font once it has a widget.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

protected:
    QWidget* MakeWidget(QWidget* AParent) override;
    void Update() override;

private:
    std::string FCaption;
    bool FAutoSize = true;
};

class TTrackBar : public TPlacedControl {
    PLATFORM_CLASS(TTrackBar, TPlacedControl)
public:
    using TPlacedControl::TPlacedControl;
    std::int32_t Min() const { return FMin; }
    void SetMin(std::int32_t Value);
    std::int32_t Max() const { return FMax; }
    void SetMax(std::int32_t Value);
    std::int32_t Position() const { return FPosition; }
    // Limited to Min .. Max; OnChange when the value changes.
    void SetPosition(std::int32_t Value);
    TTrackBarOrientation Orientation = trHorizontal;
    TTickMark TickMarks = tmBottomRight;
    platform::TNotifyEvent OnChange;

protected:
    QWidget* MakeWidget(QWidget* AParent) override;
    void Update() override;

private:
    std::int32_t FMin = 0, FMax = 10, FPosition = 0;
    bool FUpdating = false;
};

class TProgressBar : public TPlacedControl {
    PLATFORM_CLASS(TProgressBar, TPlacedControl)
public:
    using TPlacedControl::TPlacedControl;
    std::int32_t Min() const { return FMin; }
    void SetMin(std::int32_t Value);
    std::int32_t Max() const { return FMax; }
    void SetMax(std::int32_t Value);
    std::int32_t Position() const { return FPosition; }
    // Limited to Min .. Max, here and when the range changes.
    void SetPosition(std::int32_t Value);

protected:
    QWidget* MakeWidget(QWidget* AParent) override;
    void Update() override;

private:
    std::int32_t FMin = 0, FMax = 100, FPosition = 0;
};

void RegisterFormControls();

} // namespace kelvane

PLATFORM_ENUM(kelvane::TTrackBarOrientation, "trHorizontal", "trVertical")
PLATFORM_ENUM(kelvane::TTickMark, "tmBottomRight", "tmTopLeft", "tmBoth")
