#pragma once
// The axis choices of the element pages: one row per axis of a direction,
// the main axis first and then its additional axes, each under the caption
// the axis gives; row k is the axis index k that elements store.

#include "platform/widgets/combo_box.h"

class TNZDataChart;

void FillAxisLists(TNZDataChart* AScope, platform::TComboBox* AXList, platform::TComboBox* AYList);
