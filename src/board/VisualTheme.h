#pragma once
// The board's look: animations, overlays and effects. Its fields arrive with the board's animations.
#include "platform/DataAsset.h"

class VisualTheme : public DataAsset {};
