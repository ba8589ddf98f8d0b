#pragma once
// Text labels: the label's Name written into the plot, centred on a point
// given in axis values. The display draws them after the channels; the
// data view hit-tests them and the legend lists them.

#include <memory>

#include "platform/graphics/font.h"
#include "scope/elements/element_axes.h"

class TNZDisplayTextLabel : public TNZOptionalAxesCursorDisplayCollectionItem {
    PLATFORM_CLASS(TNZDisplayTextLabel, TNZOptionalAxesCursorDisplayCollectionItem)
public:
    explicit TNZDisplayTextLabel(platform::TCollection* Collection);
    ~TNZDisplayTextLabel() override;
    void AfterConstruction() override;

    TNZDisplayElementPosition* Position() const { return FPosition.get(); }
    void SetPosition(TNZDisplayElementPosition* Value) { FPosition->Assign(Value); }
    platform::TFont* Font() const { return FFont.get(); }
    void SetFont(platform::TFont* Value) { FFont->Assign(Value); }

    bool GetIsHighlighted() override;
    void SetLegendHighlight(bool AValue) override;

    void Draw(platform::TCanvas* ACanvas, const platform::TRect& DispRect, bool APrinting) override;
    bool HitTest(int X, int Y, const platform::TRect& DispRect);

private:
    // The text's rectangle, measured with the label's font on ACanvas.
    platform::TRect TextRect(platform::TCanvas* ACanvas, const platform::TRect& DispRect);

    std::unique_ptr<TNZDisplayElementPosition> FPosition;
    std::unique_ptr<platform::TFont> FFont;
};

class TNZDisplayTextLabels : public TNZSceneCollection {
    PLATFORM_CLASS(TNZDisplayTextLabels, TNZSceneCollection)
public:
    TNZDisplayTextLabels(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock);
    TNZDisplayTextLabel* Add() { return static_cast<TNZDisplayTextLabel*>(TNZSceneCollection::Add()); }
    TNZDisplayTextLabel* GetItem(int Index) const { return static_cast<TNZDisplayTextLabel*>(Items(Index)); }
    // The last label hit, from the last to the first.
    bool FindLabelAt(int X, int Y, int& AIndex, const platform::TRect& DispRect) const;

protected:
    void NewItemCreated(platform::TCollectionItem* Item) override;
};
