#pragma once
// What an axis asks of the elements placed in its values (cursors, zones,
// labels): declared with the axes so that an axis knows nothing of the
// elements above it. An element binds itself through the axis's
// AssociatedElements list and leaves it when it binds elsewhere.

#include "scope/base/association_lists.h"

class TNZDisplayAxis;

class INZAxisElement {
public:
    // The axis goes away: bind to the main axis instead (which takes the
    // element off AAxis's list).
    virtual void ReleaseAxis(TNZDisplayAxis* AAxis) = 0;
    // Bind again by the stored axis indexes.
    virtual void ApplyAxisIndexes() = 0;

protected:
    ~INZAxisElement() = default;
};

using TNZAssociatedElementList = TNZAssociationList<INZAxisElement>;
