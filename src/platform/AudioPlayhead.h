#pragma once
// Where a voice is in its clip, worked out from a clock instead of counted per frame: started at some
// moment, paused and resumed, it knows its position and whether a clip that does not loop has run out.
#include <cmath>

class AudioPlayhead {
public:
    void Start(double aNow)
    {
        _running = true;
        _paused = false;
        _base = _startAt;
        _since = aNow;
    }
    void Stop()
    {
        _running = false;
        _paused = false;
        _startAt = 0;
        _base = 0;
    }
    void Pause(double aNow)
    {
        if (!_running || _paused) return;
        _base += aNow - _since;
        _paused = true;
    }
    void Resume(double aNow)
    {
        if (!_running || !_paused) return;
        _paused = false;
        _since = aNow;
    }
    // Where the next Start begins (or, while running, jumps to now).
    void Seek(double aNow, double aSeconds)
    {
        if (aSeconds < 0) aSeconds = 0;
        if (_running) {
            _base = aSeconds;
            _since = aNow;
        } else {
            _startAt = aSeconds;
        }
    }

    bool Running() const { return _running; }
    bool Paused() const { return _paused; }

    double Elapsed(double aNow) const
    {
        if (!_running) return 0;
        return _paused ? _base : _base + (aNow - _since);
    }
    // A clip without length never plays; one that does not loop ends at its length.
    bool Ended(double aNow, double aLength, bool aLoop) const
    {
        if (!_running) return false;
        if (aLength <= 0) return true;
        return !aLoop && Elapsed(aNow) >= aLength;
    }
    double Position(double aNow, double aLength, bool aLoop) const
    {
        if (!_running) return _startAt;
        if (aLength <= 0) return 0;
        const double e = Elapsed(aNow);
        if (!aLoop) return e < aLength ? e : aLength;
        const double p = std::fmod(e, aLength);
        return p < 0 ? 0 : p;
    }

private:
    bool _running = false;
    bool _paused = false;
    double _base = 0;     // seconds played before _since
    double _since = 0;    // clock time of the last start or resume
    double _startAt = 0;  // seek while stopped
};
