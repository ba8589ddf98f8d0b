#pragma once
// TPageControl and TTabSheet: a row of tabs over a stack of sheets, one
// shown at a time. The sheets fill the area under the tabs (ClientRect).
// OnChange fires whenever the active sheet changes, by code or by the user.
// The tabs span the control's width; captions are never elided, so a row
// wider than the control scrolls until its owner makes room (TabsWidth).

#include <string>
#include <vector>

#include <QPointer>
#include <QTabBar>

#include "platform/widgets/widget_control.h"

namespace platform {

class TPageControl;

class TTabSheet : public TWidgetControl {
    PLATFORM_CLASS(TTabSheet, TWidgetControl)
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return FPageControl; }
    // Appends the sheet to APageControl's tabs.
    void SetPageControl(TPageControl* APageControl);
    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    std::string FCaption;
};

class TPageControl : public TWidgetControl {
    PLATFORM_CLASS(TPageControl, TWidgetControl)
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int Index) const { return FPages.at(static_cast<std::size_t>(Index)); }
    TTabSheet* ActivePage() const;
    int ActivePageIndex() const { return FActive; }
    void SetActivePageIndex(int Value);
    void SetActivePage(TTabSheet* Value);

    // Under the tabs, inside a thin border.
    TRect ClientRect() const override;
    // The width the row of tabs needs to show every caption whole.
    int TabsWidth() const;

    TNotifyEvent OnChange;

protected:
    void Resized() override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* Page);
    void RemovePage(TTabSheet* Page);
    void CaptionChanged(TTabSheet* Page);
    void ShowActive();

    QPointer<QTabBar> FTabs;
    std::vector<TTabSheet*> FPages;
    int FActive = -1;
};

} // namespace platform
