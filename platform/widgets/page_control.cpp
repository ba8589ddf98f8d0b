/*
 * Shows one sheet at a time under a row of tabs. FPages and the tab bar keep the same order, so an
 * index, FActive included, means the same place in both. A sheet joins and leaves through its
 * SetPageControl, which calls InsertPage and RemovePage. A click on a tab arrives as
 * currentChanged in SetActivePageIndex, the one place that fires OnChange; other changes to the
 * tabs are made with the bar's signals blocked.
 */
#include "platform/widgets/page_control.h"

#include <algorithm>

#include <QSignalBlocker>
#include <QTabBar>

namespace platform {

namespace {
constexpr int TabHeight = 24;
constexpr int Border = 4;
} // namespace

const TClassInfo& TTabSheet::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TTabSheet>("TTabSheet").Build();
    return info;
}

TTabSheet::TTabSheet(TComponent* AOwner) : TWidgetControl(AOwner) {}

TTabSheet::~TTabSheet()
{
    if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* APageControl)
{
    // Leaving comes first, so setting the same page control again moves the sheet to the end.
    if (FPageControl) FPageControl->RemovePage(this);
    FPageControl = APageControl;
    SetParent(APageControl);
    SetAlign(alClient);
    // Comes after SetParent because a Qt widget is hidden when its parent changes; InsertPage then
    // sets which sheet is visible.
    if (APageControl) APageControl->InsertPage(this);
}

void TTabSheet::SetCaption(const std::string& Value)
{
    // Without a page control the text is only stored; InsertPage reads it when the sheet joins.
    FCaption = Value;
    if (FPageControl) FPageControl->CaptionChanged(this);
}

const TClassInfo& TPageControl::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TPageControl>("TPageControl").Build();
    return info;
}

TPageControl::TPageControl(TComponent* AOwner) : TWidgetControl(AOwner)
{
    FTabs = new QTabBar(Widget());
    FTabs->setGeometry(0, 0, 0, TabHeight);
    FTabs->setElideMode(Qt::ElideNone);
    FTabs->setExpanding(false);
    QObject::connect(FTabs, &QTabBar::currentChanged, FTabs, [this](int index) { SetActivePageIndex(index); });
}

TPageControl::~TPageControl()
{
    // Sheets may outlive the control; with the link cleared, their destructors do not call
    // RemovePage on a freed object.
    for (TTabSheet* page : FPages)
        page->FPageControl = nullptr;
}

TRect TPageControl::ClientRect() const
{
    // A control of 200 by 100 gives 4, 28, 196, 96. The lower limits keep the right and bottom
    // edges from passing the left and top ones when the control is very small.
    return {Border, TabHeight + Border, std::max(Width() - Border, Border),
            std::max(Height() - Border, TabHeight + Border)};
}

int TPageControl::TabsWidth() const
{
    int width = 0;
    if (FTabs)
        for (int i = 0; i < FTabs->count(); ++i)
            width += FTabs->tabRect(i).width();
    return width;
}

void TPageControl::Resized()
{
    if (FTabs) FTabs->setGeometry(0, 0, Width(), TabHeight);
    TWidgetControl::Resized();
}

TTabSheet* TPageControl::ActivePage() const { return FActive >= 0 ? Pages(FActive) : nullptr; }

void TPageControl::SetActivePage(TTabSheet* Value)
{
    // A sheet that is not in this control, or null, is not found and changes nothing.
    const auto found = std::find(FPages.begin(), FPages.end(), Value);
    if (found != FPages.end()) SetActivePageIndex(static_cast<int>(found - FPages.begin()));
}

void TPageControl::SetActivePageIndex(int Value)
{
    if (Value < 0 || Value >= PageCount() || Value == FActive) return;
    // Set before ShowActive, which reads it; OnChange comes last, so its handler sees the new page
    // in place.
    FActive = Value;
    ShowActive();
    if (OnChange) OnChange(this);
}

void TPageControl::ShowActive()
{
    if (!FTabs) return;
    {
        const QSignalBlocker blocker(FTabs);
        FTabs->setCurrentIndex(FActive);
    }
    FTabs->setGeometry(0, 0, Width(), TabHeight);
    for (int i = 0; i < PageCount(); ++i)
        if (QWidget* sheet = Pages(i)->Widget()) sheet->setVisible(i == FActive);
}

void TPageControl::InsertPage(TTabSheet* Page)
{
    FPages.push_back(Page);
    {
        // The first tab added becomes Qt's current one and would signal index 0 while FActive is
        // still -1, firing OnChange.
        const QSignalBlocker blocker(FTabs);
        FTabs->addTab(QString::fromStdString(Page->Caption()));
    }
    // The first sheet becomes the active one without a change of page.
    if (FActive < 0) FActive = 0;
    ShowActive();
}

void TPageControl::RemovePage(TTabSheet* Page)
{
    const auto found = std::find(FPages.begin(), FPages.end(), Page);
    if (found == FPages.end()) return;
    const int index = static_cast<int>(found - FPages.begin());
    FPages.erase(found);
    if (FTabs) {
        // Removing the current tab makes Qt choose another and signal it; ShowActive below sets
        // the bar from FActive instead.
        const QSignalBlocker blocker(FTabs);
        FTabs->removeTab(index);
    }
    // Removing the last of three sheets while it is active (2) leaves two, so FActive becomes 1;
    // removing the only sheet gives -1, for which ActivePage returns null.
    if (FActive >= PageCount()) FActive = PageCount() - 1;
    ShowActive();
}

void TPageControl::CaptionChanged(TTabSheet* Page)
{
    const auto found = std::find(FPages.begin(), FPages.end(), Page);
    if (found != FPages.end() && FTabs)
        FTabs->setTabText(static_cast<int>(found - FPages.begin()), QString::fromStdString(Page->Caption()));
}

} // namespace platform
