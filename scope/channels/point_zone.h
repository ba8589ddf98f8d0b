#pragma once
// What a channel's point marks ask of the zones linked to it: a zone whose
// link shows points marks the channel's samples inside the zone in the
// link's own look. Declared with the channels, which draw the marks; the
// zones and their channel links implement it (scope/elements).

class TNZScopePoints;

// A region of values (a zone's polygon or ellipse).
class INZValueRegion {
public:
    virtual bool ContainsPoint(double AX, double AY) = 0;

protected:
    ~INZValueRegion() = default;
};

// A zone's link to a channel, registered with the channel while its points
// show.
class INZPointZone {
public:
    // The link's zone; nil while it has none.
    virtual INZValueRegion* PointRegion() const = 0;
    // How the channel's points inside the zone look.
    virtual TNZScopePoints* PointLook() const = 0;

protected:
    ~INZPointZone() = default;
};
