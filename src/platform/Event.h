#pragma once
// Event with the game's rules: subscribers run in subscription order; Remove(receiver, handler) removes exactly
// that pair (the oldest match); a raise walks the subscriber list as it stood when the raise began, so handlers
// may subscribe, unsubscribe or destroy objects meanwhile; a handler whose receiver was destroyed is skipped;
// subscribing twice calls twice. Raising allocates nothing.
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Ref.h"

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // A member function of a receiver. Scene receivers are held by checked handle and skipped once destroyed.
    template <class R, class M>
        requires std::is_member_function_pointer_v<M>
    void Add(R* aReceiver, M aMethod)
    {
        Entry e;
        e.key = MethodKey::Of(aMethod);
        e.receiver = aReceiver;
        BindReceiver(e, aReceiver);
        e.call = [aReceiver, aMethod](Args... aArgs) { (aReceiver->*aMethod)(std::forward<Args>(aArgs)...); };
        Push(std::move(e));
    }

    template <class R, class M>
        requires std::is_member_function_pointer_v<M>
    void Remove(R* aReceiver, M aMethod)
    {
        const MethodKey key = MethodKey::Of(aMethod);
        ForEach([&](Entry& e) {
            if (!e.removed && e.receiver == static_cast<const void*>(aReceiver) && e.key == key) {
                MarkRemoved(e);
                return true;
            }
            return false;
        });
    }

    // A callable tied to an owner (skipped once the owner is destroyed); returns an id for Remove(id).
    template <class R>
    std::uint64_t Add(R* aOwner, Handler aHandler)
    {
        Entry e;
        e.receiver = aOwner;
        BindReceiver(e, aOwner);
        e.call = std::move(aHandler);
        return Push(std::move(e));
    }
    // A callable with no owner; returns an id for Remove(id).
    std::uint64_t Add(Handler aHandler)
    {
        Entry e;
        e.call = std::move(aHandler);
        return Push(std::move(e));
    }
    void Remove(std::uint64_t aId)
    {
        ForEach([&](Entry& e) {
            if (!e.removed && e.id == aId) {
                MarkRemoved(e);
                return true;
            }
            return false;
        });
    }
    // Every subscription of this receiver.
    void RemoveAll(const void* aReceiver)
    {
        ForEach([&](Entry& e) {
            if (!e.removed && e.receiver == aReceiver) MarkRemoved(e);
            return false;
        });
    }
    void Clear()
    {
        ForEach([&](Entry& e) {
            if (!e.removed) MarkRemoved(e);
            return false;
        });
    }

    bool HasSubscribers() const
    {
        for (const auto& e : _entries)
            if (!e.removed) return true;
        for (const auto& e : _pending)
            if (!e.removed) return true;
        return false;
    }
    int Count() const
    {
        int n = 0;
        for (const auto& e : _entries)
            if (!e.removed) ++n;
        for (const auto& e : _pending)
            if (!e.removed) ++n;
        return n;
    }

    void Invoke(Args... aArgs)
    {
        const std::uint64_t snapshot = _serial;
        const std::size_t end = _entries.size();
        ++_depth;
        struct DepthGuard {
            Event* self;
            ~DepthGuard()
            {
                if (--self->_depth == 0) self->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < end && i < _entries.size(); ++i) {
            Entry& e = _entries[i];
            if (e.added > snapshot) continue;
            if (e.removed && e.removedAt <= snapshot) continue;
            if (e.checked && !HandleAlive(e)) continue;
            // Safe to call in place: subscriptions made during a raise wait in _pending, so _entries never moves.
            if (e.call) e.call(aArgs...);
        }
    }
    void operator()(Args... aArgs) { Invoke(aArgs...); }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        std::size_t size = 0;
        template <class M>
        static MethodKey Of(M aMethod)
        {
            static_assert(sizeof(M) <= sizeof(bytes), "member function pointer too large");
            MethodKey k;
            std::memcpy(k.bytes, &aMethod, sizeof(M));
            k.size = sizeof(M);
            return k;
        }
        bool operator==(const MethodKey& o) const { return size == o.size && std::memcmp(bytes, o.bytes, size) == 0; }
    };
    struct Entry {
        Handler call;
        const void* receiver = nullptr;
        MethodKey key;
        std::uint32_t handleIndex = 0;
        std::uint32_t handleGeneration = 0;
        bool checked = false;
        bool removed = false;
        std::uint64_t id = 0;
        std::uint64_t added = 0;
        std::uint64_t removedAt = 0;
    };

    // Visits live-list entries, then pending ones, until the visitor returns true.
    template <class F>
    void ForEach(F&& aVisit)
    {
        bool done = false;
        for (auto& e : _entries)
            if (aVisit(e)) {
                done = true;
                break;
            }
        if (!done)
            for (auto& e : _pending)
            if (aVisit(e)) break;
        if (_depth == 0) Compact();
    }

    template <class R>
    static void BindReceiver(Entry& aEntry, R* aReceiver)
    {
        if constexpr (std::is_base_of_v<EngineObject, R>) {
            if (aReceiver) {
                aEntry.checked = true;
                aEntry.handleIndex = aReceiver->HandleIndex();
                aEntry.handleGeneration = aReceiver->HandleGeneration();
            }
        }
    }
    static bool HandleAlive(const Entry& aEntry)
    {
        EngineObject* o = HandleTable::Resolve(aEntry.handleIndex, aEntry.handleGeneration);
        return o && !o->IsDestroyed();
    }

    std::uint64_t Push(Entry&& aEntry)
    {
        aEntry.added = ++_serial;
        aEntry.id = aEntry.added;
        const std::uint64_t id = aEntry.id;
        if (_depth > 0) {
            _pending.push_back(std::move(aEntry));
        } else {
            _entries.push_back(std::move(aEntry));
        }
        return id;
    }
    void MarkRemoved(Entry& aEntry)
    {
        aEntry.removed = true;
        aEntry.removedAt = ++_serial;
    }
    void Compact()
    {
        std::size_t w = 0;
        for (std::size_t r = 0; r < _entries.size(); ++r) {
            if (_entries[r].removed) continue;
            if (w != r) _entries[w] = std::move(_entries[r]);
            ++w;
        }
        _entries.resize(w);
        for (auto& p : _pending)
            if (!p.removed) _entries.push_back(std::move(p));
        _pending.clear();
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    std::uint64_t _serial = 0;
    int _depth = 0;
};
