#pragma once
// Owns every piece of class-wide state (registries, single instances, generators, the log filter), so a test
// can throw it all away and start from nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Context {
public:
    // The state of type T, created on first use and kept until Reset.
    template <class T>
    static T& Get()
    {
        // Asked for many times a frame (the clocks, the layout, the tweens): a pointer kept per type, good
        // until the next reset takes anything away.
        Cached<T>& cached = s_cached<T>;
        if (cached.epoch == s_epoch) return *cached.value;
        const std::size_t slot = SlotOf<T>();
        auto& entries = Entries();
        if (slot >= entries.size()) entries.resize(slot + 1);
        if (!entries[slot]) {
            entries[slot] = std::make_unique<Holder<T>>();
            CreationOrder().push_back(slot);
        }
        T& value = static_cast<Holder<T>*>(entries[slot].get())->value;
        cached = Cached<T>{&value, s_epoch};
        return value;
    }

    // True when T's state exists (it is never created by asking this).
    template <class T>
    static bool Has()
    {
        const std::size_t slot = SlotOf<T>();
        auto& entries = Entries();
        return slot < entries.size() && entries[slot] != nullptr;
    }

    // Destroys all state, newest first.
    static void Reset();

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder final : HolderBase {
        T value{};
    };

    template <class T>
    struct Cached {
        T* value = nullptr;
        std::uint64_t epoch = 0;
    };
    template <class T>
    static inline Cached<T> s_cached{};
    // Starts at 1, so a cache never filled never matches; every reset step moves it on.
    static inline std::uint64_t s_epoch = 1;

    // One slot per type, shared by Get and Has.
    template <class T>
    static std::size_t SlotOf()
    {
        static const std::size_t slot = NewSlot();
        return slot;
    }
    static std::size_t NewSlot();
    static std::vector<std::unique_ptr<HolderBase>>& Entries();
    static std::vector<std::size_t>& CreationOrder();
};
