#pragma once
// Owns every piece of class-wide state (registries, single instances, generators, the log filter), so a test
// can throw it all away and start from nothing.
#include <cstddef>
#include <memory>
#include <vector>

class Context {
public:
    // The state of type T, created on first use and kept until Reset.
    template <class T>
    static T& Get()
    {
        const std::size_t slot = SlotOf<T>();
        auto& entries = Entries();
        if (slot >= entries.size()) entries.resize(slot + 1);
        if (!entries[slot]) {
            entries[slot] = std::make_unique<Holder<T>>();
            CreationOrder().push_back(slot);
        }
        return static_cast<Holder<T>*>(entries[slot].get())->value;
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
