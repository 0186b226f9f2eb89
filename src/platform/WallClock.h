#pragma once
// The wall clock as local time in ticks of 100 ns since midnight, 1 January of year 1. Injectable, so
// tests and the --wall-clock hook can set the time by hand.
#include <cstdint>
#include <memory>

class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual std::int64_t NowTicks() const = 0;
};

class SystemWallClock final : public IWallClock {
public:
    std::int64_t NowTicks() const override;
};

class ManualWallClock final : public IWallClock {
public:
    explicit ManualWallClock(std::int64_t aTicks = 0) : _ticks(aTicks) {}
    std::int64_t NowTicks() const override { return _ticks; }
    void SetTicks(std::int64_t aTicks) { _ticks = aTicks; }
    void AdvanceSeconds(double aSeconds);

private:
    std::int64_t _ticks;
};

class WallClock {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    // Ticks at 1970-01-01 00:00.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    // The system clock until another is installed.
    static const IWallClock& Current();
    static void Use(std::unique_ptr<IWallClock> aClock);
    static std::int64_t NowTicks() { return Current().NowTicks(); }
    // Ticks of a calendar date and time, for tests and tools.
    static std::int64_t TicksOf(int aYear, int aMonth, int aDay, int aHour = 0, int aMinute = 0, int aSecond = 0);
};
