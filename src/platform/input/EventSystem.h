#pragma once
// Turns pointer samples (one finger; the mouse is that finger) into pointer events for scene objects: enter
// and exit, down, up, click, begin-drag, drag, end-drag and drop. A press goes to the object under the finger
// (or its nearest parent that handles it); a drag starts once the finger has moved dragThreshold reference
// units, so a jittery tap stays a tap.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/input/PointerEventData.h"

struct PointerSample {
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    Vector2 position;  // reference units, origin bottom left, y up
};

class EventSystem final : public Component {
public:
    float dragThreshold = 10;

    void DeclareFields(Fields& aFields) override { aFields.Authored("dragThreshold", dragThreshold); }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static EventSystem* current();
    // The front end (window or --input replay) queues samples; they are handled at this component's update.
    static void Submit(const PointerSample& aSample);
    static std::size_t PendingCount();

    // Every hit under a position, front first.
    void RaycastAll(const PointerEventData& aData, std::vector<RaycastResult>& aResults);
    bool IsPointerOverGameObject() const;
    bool IsPointerDown() const { return _pressed; }
    const PointerEventData& pointer() const { return _data; }
    // Handles one sample now (tests and the frame's update).
    void Process(const PointerSample& aSample);

private:
    void ProcessPress(const RaycastResult& aHit);
    void ProcessMove(const RaycastResult& aHit);
    void ProcessRelease(const RaycastResult& aHit);
    void UpdateHover(SceneObject* aHovered);

    PointerEventData _data;
    bool _pressed = false;
    std::vector<RaycastResult> _hits;
    std::vector<PointerSample> _batch;
};
