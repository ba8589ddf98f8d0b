#pragma once
// The optional text labels other display parts carry: TNZDisplayLabel (the
// label of cursor channel links and legend groups) is two points larger than
// a plain optional label; TNZDisplayTitleLabel (an axis caption) is 10-point
// bold.

#include "data/common/nz_optional_label.h"

class TNZDisplayLabel : public TNZOptionalLabel {
    PLATFORM_CLASS(TNZDisplayLabel, TNZOptionalLabel)
public:
    TNZDisplayLabel(platform::TPersistent* AOwnerProperty, const platform::Ref<IRQLock>& ALock,
                    platform::TNotifyEvent AOnChange = {});
};

class TNZDisplayTitleLabel : public TNZDisplayLabel {
    PLATFORM_CLASS(TNZDisplayTitleLabel, TNZDisplayLabel)
public:
    TNZDisplayTitleLabel(platform::TPersistent* AOwnerProperty, const platform::Ref<IRQLock>& ALock,
                         platform::TNotifyEvent AOnChange = {});
};
