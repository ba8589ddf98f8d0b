#pragma once
// TNZScopeLegendView: the legend's place in the layout (right of the plot);
// its groups and items arrive with the legend itself.

#include "scope/views/optional_view.h"

class TNZScopeLegendView : public TNZOptionalView {
    PLATFORM_CLASS(TNZScopeLegendView, TNZOptionalView)
public:
    explicit TNZScopeLegendView(TNZDataDisplay* ADisplay);
    platform::TSize GetDefaultRect() const override { return {0, 0}; }
};
