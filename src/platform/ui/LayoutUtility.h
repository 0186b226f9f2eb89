#pragma once
// Reads the layout sizes of an object from its layout elements (layout element, layout group, text, image).
class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& aRect, int aAxis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& aRect, int aAxis);
    static float GetFlexibleSize(const RectTransform& aRect, int aAxis);
    // True when a layout element asks its parent's layout group to leave it alone.
    static bool IgnoresLayout(const RectTransform& aRect);
};
