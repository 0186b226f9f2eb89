/*
 * Builds a timeline by storing items with start and end times in the sequence's record. Tweens go
 * through Add and callbacks through InsertCallback; both stretch sequenceDuration, where the next
 * append lands, while lastAppendStart remembers where Join lines up. Appending 1 s, appending 2 s
 * and joining 3 s gives 0-1, 1-3 and 1-4, so the next append starts at 4.
 */
#include "platform/tween/Sequence.h"

#include "platform/Log.h"

// A handle without a record fails silently; a started sequence fails with a warning. On true, aOut
// is not null.
bool Sequence::CanEdit(TweenRecord*& aOut) const
{
    aOut = Record();
    if (!aOut) return false;
    if (aOut->started) {
        Log::Warning("Sequence: a sequence cannot change once it has started");
        return false;
    }
    return true;
}

void Sequence::Add(float aAt, const Tween& aTween, bool aIsAppend)
{
    TweenRecord* seq = nullptr;
    if (!CanEdit(seq)) return;
    TweenRecord* child = aTween.Record();
    if (!child) {
        Log::Warning("Sequence: the tween to add is not active");
        return;
    }
    // Also refuses the sequence itself, which would otherwise contain itself.
    if (child == seq || child->nested || child->started) {
        Log::Warning("Sequence: only a fresh tween that is in no other sequence can be added");
        return;
    }
    // Must precede TotalDuration below: an endless child has no finite length to place on the
    // timeline.
    if (child->loops < 0) {
        Log::Warning("Sequence: an endless tween plays one loop inside a sequence");
        child->loops = 1;
    }
    child->nested = true;
    child->parentSlot = seq->slot;
    child->position = 0.0;
    if (aAt < 0.0f) aAt = 0.0f;
    const float length = static_cast<float>(child->TotalDuration());
    TweenRecord::SequenceItem item;
    // The generation is kept beside the slot to tell this tween from a later one in the same slot.
    item.slot = child->slot;
    item.generation = child->generation;
    item.start = aAt;
    item.end = aAt + length;
    seq->items.push_back(std::move(item));
    // Join and Insert leave this alone, so several joins in a row share one start.
    if (aIsAppend) seq->lastAppendStart = aAt;
    if (aAt + length > seq->sequenceDuration) seq->sequenceDuration = aAt + length;
}

Sequence& Sequence::Append(const Tween& aTween)
{
    if (TweenRecord* r = Record()) Add(r->sequenceDuration, aTween, true);
    return *this;
}

Sequence& Sequence::Join(const Tween& aTween)
{
    if (TweenRecord* r = Record()) Add(r->lastAppendStart, aTween, false);
    return *this;
}

Sequence& Sequence::Insert(float aAtSeconds, const Tween& aTween)
{
    Add(aAtSeconds, aTween, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float aSeconds)
{
    TweenRecord* r = nullptr;
    // lastAppendStart stays put, so a Join after the interval still lines up with the last
    // appended tween.
    if (CanEdit(r) && aSeconds > 0.0f) r->sequenceDuration += aSeconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float aSeconds)
{
    TweenRecord* r = nullptr;
    if (!CanEdit(r) || aSeconds <= 0.0f) return *this;
    // Items, length and join point all shift together, or later appends and joins would land too
    // early.
    for (auto& item : r->items) {
        item.start += aSeconds;
        item.end += aSeconds;
    }
    r->sequenceDuration += aSeconds;
    r->lastAppendStart += aSeconds;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback aCallback)
{
    TweenRecord* r = nullptr;
    if (CanEdit(r)) InsertCallback(r->sequenceDuration, std::move(aCallback));
    return *this;
}

Sequence& Sequence::InsertCallback(float aAtSeconds, Callback aCallback)
{
    TweenRecord* r = nullptr;
    if (!CanEdit(r) || !aCallback) return *this;
    if (aAtSeconds < 0.0f) aAtSeconds = 0.0f;
    TweenRecord::SequenceItem item;
    // A callback is an item of zero length.
    item.start = item.end = aAtSeconds;
    item.callback = std::move(aCallback);
    r->items.push_back(std::move(item));
    if (aAtSeconds > r->sequenceDuration) r->sequenceDuration = aAtSeconds;
    return *this;
}
