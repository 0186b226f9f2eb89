#pragma once
// A list of plain callables raised in subscription order. A raise walks a snapshot, so a callback may add
// or remove callbacks (itself included) while it runs; a removed one is not called again.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... A>
class CallbackList {
public:
    using Callback = std::function<void(A...)>;

    // The id removes exactly this subscription.
    int Add(Callback aCallback)
    {
        const int id = ++_lastId;
        _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(aCallback), true}));
        return id;
    }

    void Remove(int aId)
    {
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const auto& e) { return e->id == aId; });
        if (it == _entries.end()) return;
        (*it)->alive = false;
        _entries.erase(it);
    }

    void Clear()
    {
        for (auto& e : _entries) e->alive = false;
        _entries.clear();
    }

    std::size_t Count() const { return _entries.size(); }

    void Raise(A... aArgs) const
    {
        const auto snapshot = _entries;
        for (const auto& e : snapshot)
            if (e->alive && e->callback) e->callback(aArgs...);
    }

private:
    struct Entry {
        int id;
        Callback callback;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    int _lastId = 0;
};
