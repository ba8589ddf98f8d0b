#pragma once
// TNZOptionalView: a view that can be hidden (title, legend, axes): hidden,
// or narrowed below one pixel, it reports itself invisible and takes no
// space in the layout.

#include "scope/views/display_component.h"

class TNZOptionalView : public TNZCustomSizeDisplayView {
    PLATFORM_CLASS(TNZOptionalView, TNZCustomSizeDisplayView)
public:
    using TNZCustomSizeDisplayView::TNZCustomSizeDisplayView;

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool IsVisible() const override;
    bool IsVisibleForced() const override { return IsVisible(); }

protected:
    bool FVisible = true;
};
