#pragma once
// Makes the audio types known to content: the audio library asset and the audio components.
class AudioTypes {
public:
    static void Register();
};
