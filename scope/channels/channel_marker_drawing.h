#pragma once
// A channel's markers as drawn, at the samples on screen after its trace,
// and the drag ghost of one of them that the data view is dragging.

#include "platform/graphics/canvas.h"

class TNZScopeChannel;

void DrawChannelMarkers(TNZScopeChannel* AChannel, platform::TCanvas* ACanvas, bool APrinting,
                        const platform::TRect& ARect);
