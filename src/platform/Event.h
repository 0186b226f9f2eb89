#pragma once
// Event with the game's rules: subscribers run in subscription order; a raise walks the subscriber list as it
// stood when the raise began, so handlers may subscribe, unsubscribe or destroy objects meanwhile; a handler
// whose receiver was destroyed is skipped; subscribing twice calls twice. Raising allocates nothing.
//
// Connect(...) is the way to listen: it returns a Subscription that the listener keeps as a member and that
// disconnects when it is dropped, reset or overwritten, so nothing has to be paired by hand. It is safe to drop a
// Subscription after its event is gone.
//
// Only the owner raises: a class declares OwnedEvent<Self, Args...>, and everyone else sees an Event<Args...>
// they can Connect to but not Invoke. What happened elsewhere reaches an event through a method of its owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Ref.h"

// The side of an event a Subscription talks to; outlives the event only as a dead link.
struct EventLink {
    virtual ~EventLink() = default;
    virtual void Drop(std::uint64_t aId) = 0;
    virtual bool Holds(std::uint64_t aId) const = 0;
};

// One connection to an event. Move-only: moving hands the one connection over, dropping disconnects.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<EventLink> aLink, std::uint64_t aId) : _link(std::move(aLink)), _id(aId) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& aOther) noexcept : _link(std::move(aOther._link)), _id(std::exchange(aOther._id, 0)) {}
    Subscription& operator=(Subscription&& aOther) noexcept
    {
        if (this != &aOther) {
            Reset();
            _link = std::move(aOther._link);
            _id = std::exchange(aOther._id, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (_id != 0)
            if (auto link = _link.lock()) link->Drop(_id);
        _link.reset();
        _id = 0;
    }
    bool Connected() const
    {
        auto link = _link.lock();
        return _id != 0 && link && link->Holds(_id);
    }

private:
    std::weak_ptr<EventLink> _link;
    std::uint64_t _id = 0;
};

// A listener's connections, for a component that keeps several and drops them together (e.g. in OnDisable).
class Subscriptions {
public:
    Subscriptions& operator+=(Subscription&& aSub)
    {
        _subs.push_back(std::move(aSub));
        return *this;
    }
    void Clear() { _subs.clear(); }
    bool Empty() const { return _subs.empty(); }

private:
    std::vector<Subscription> _subs;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // A member function of a receiver, connected for as long as the returned Subscription lives. Scene receivers
    // are held by checked handle and skipped once destroyed.
    template <class R, class M>
        requires std::is_member_function_pointer_v<M>
    Subscription Connect(R* aReceiver, M aMethod)
    {
        return Link(Push(MethodEntry(aReceiver, aMethod)));
    }
    // A callable tied to an owner (skipped once the owner is destroyed), connected while the Subscription lives.
    template <class R>
    Subscription Connect(R* aOwner, Handler aHandler)
    {
        return Link(Push(OwnedEntry(aOwner, std::move(aHandler))));
    }
    Subscription Connect(Handler aHandler) { return Link(Push(FreeEntry(std::move(aHandler)))); }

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

protected:
    // Only as the base of an OwnedEvent, so that every event names who may raise it.
    Event() = default;
    // A copy starts with the same handlers but hands out its own subscriptions; existing ones stay with the original.
    Event(const Event& aOther) : _entries(aOther._entries), _pending(aOther._pending), _serial(aOther._serial) {}
    Event& operator=(const Event& aOther)
    {
        if (this != &aOther) {
            _entries = aOther._entries;
            _pending = aOther._pending;
            _serial = aOther._serial;
        }
        return *this;
    }
    ~Event()
    {
        if (_link) _link->owner = nullptr;
    }

    void Invoke(Args... aArgs)
    {
        if (_entries.empty()) return;  // nobody listening: a raise is nothing at all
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
    // Drops every listener; their Subscriptions read as disconnected.
    void Clear()
    {
        ForEach([&](Entry& e) {
            if (!e.removed) MarkRemoved(e);
            return false;
        });
    }

private:
    struct LinkImpl final : EventLink {
        Event* owner = nullptr;
        void Drop(std::uint64_t aId) override
        {
            if (owner) owner->Drop(aId);
        }
        bool Holds(std::uint64_t aId) const override
        {
            if (!owner) return false;
            for (const auto& e : owner->_entries)
                if (e.id == aId) return !e.removed;
            for (const auto& e : owner->_pending)
                if (e.id == aId) return !e.removed;
            return false;
        }
    };
    void Drop(std::uint64_t aId)
    {
        ForEach([&](Entry& e) {
            if (!e.removed && e.id == aId) {
                MarkRemoved(e);
                return true;
            }
            return false;
        });
    }
    // Allocated on the first Connect, never on a raise.
    Subscription Link(std::uint64_t aId)
    {
        if (!_link) {
            _link = std::make_shared<LinkImpl>();
            _link->owner = this;
        }
        return Subscription(_link, aId);
    }

    struct Entry {
        Handler call;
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

    template <class R, class M>
    static Entry MethodEntry(R* aReceiver, M aMethod)
    {
        Entry e;
        BindReceiver(e, aReceiver);
        e.call = [aReceiver, aMethod](Args... aArgs) { (aReceiver->*aMethod)(std::forward<Args>(aArgs)...); };
        return e;
    }
    template <class R>
    static Entry OwnedEntry(R* aOwner, Handler aHandler)
    {
        Entry e;
        BindReceiver(e, aOwner);
        e.call = std::move(aHandler);
        return e;
    }
    static Entry FreeEntry(Handler aHandler)
    {
        Entry e;
        e.call = std::move(aHandler);
        return e;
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
    std::shared_ptr<LinkImpl> _link;
};

// The event as its owner declares it: anyone may Connect, only Owner (its members and what they define) raises.
template <class Owner, class... Args>
class OwnedEvent final : public Event<Args...> {
    friend Owner;

public:
    OwnedEvent() = default;
    OwnedEvent(const OwnedEvent&) = default;
    OwnedEvent& operator=(const OwnedEvent&) = default;
    ~OwnedEvent() = default;

private:
    using Event<Args...>::Invoke;
    using Event<Args...>::Clear;
};
