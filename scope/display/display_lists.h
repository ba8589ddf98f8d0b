#pragma once
// The display's lists of its components and views; neither owns its items.
// The view list's order is the layout and drawing order.

#include <vector>

class TNZDisplayComponent;
class TNZDisplayView;

class TNZDisplayComponents {
public:
    int Count() const { return static_cast<int>(FList.size()); }
    TNZDisplayComponent* operator[](int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    int Add(TNZDisplayComponent* AObject);
    void Remove(TNZDisplayComponent* AObject);

private:
    std::vector<TNZDisplayComponent*> FList;
};

class TNZDisplayViews {
public:
    int Count() const { return static_cast<int>(FList.size()); }
    TNZDisplayView* operator[](int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    int IndexOf(const TNZDisplayView* AObject) const;
    int Add(TNZDisplayView* AObject);
    // Removes the first occurrence.
    void Remove(TNZDisplayView* AObject);
    // Moves AObject to the end.
    void Reassign(TNZDisplayView* AObject);
    // Inserts after AAfterObject; appends when it is missing or the last.
    void AddAfter(TNZDisplayView* AAfterObject, TNZDisplayView* AObject);
    // Inserts before AAfterObject; appends when it is missing.
    void AddBefore(TNZDisplayView* AAfterObject, TNZDisplayView* AObject);

private:
    std::vector<TNZDisplayView*> FList;
};
