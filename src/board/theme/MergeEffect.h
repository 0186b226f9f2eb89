#pragma once
// The burst a chain names for its merges, played where the new item appears and cleared once it has run out.
class Transform;
struct MergeResult;

class MergeEffect {
public:
    // Nothing when the merge names no effect.
    static void Play(const MergeResult& aResult, const Transform& aNewItem);
};
