#pragma once
// The desktop's browser through SDL (no shell in between).
class SdlBrowser {
public:
    static void Install();
};
