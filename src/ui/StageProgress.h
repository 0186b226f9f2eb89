#pragma once
// The stage progress strip: a fill across the stage with one marker per room, each opened as the fill
// passes it.
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Image;
class Sprite;
class StageRoomPoint;
class Transform;

class StageProgress final : public Component {
public:
    Ref<Image> fillImage;
    Ref<Transform> roomsContainer;
    // One room marker, kept inactive outside roomsContainer; each room gets an active copy.
    Ref<StageRoomPoint> stageRoomPointTemplate;

    void DeclareFields(Fields& aFields) override;

    void Init(const std::vector<const Sprite*>& aRoomIcons);
    void UpdateProgress(float aValue);
    void SetStageRoom(int aRoom, float aDuration);
    // An index outside the points is an error (logged, nothing opens).
    void OpenRoom(int aRoom);

    const std::vector<Ref<StageRoomPoint>>& points() const { return _points; }
    float progressWidth() const { return _progressWidth; }
    float distance() const { return _distance; }

private:
    void TryOpenPoints();

    std::vector<Ref<StageRoomPoint>> _points;
    float _progressWidth = 0.0f;
    float _distance = 0.0f;
};
