#pragma once
// A component that tells layout how big its object wants to be along an axis (0 across, 1 up). A negative
// value means "no opinion"; among components that have one, the highest priority wins, then the largest.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(int aAxis) const = 0;
    virtual float PreferredSize(int aAxis) const = 0;
    virtual float FlexibleSize(int aAxis) const = 0;
    virtual int layoutPriority() const { return 0; }
};
