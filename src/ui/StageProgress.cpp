/*
 * Lays out one marker per room along a strip and opens the markers as the fill reaches them. Init
 * must run first: it measures the strip, spaces the markers evenly and stores the width that later
 * turns their positions into fill fractions. UpdateProgress sets the fill directly and then opens
 * each marker it has reached. SetStageRoom only animates the fill towards a room, and OpenRoom
 * opens one marker by index whatever the fill is.
 */
#include "ui/StageProgress.h"

#include "battle/StageRoomPoint.h"
#include "platform/Instantiate.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/Text.h"

void StageProgress::DeclareFields(Fields& aFields)
{
    aFields.Authored("fillImage", fillImage)
        .Authored("roomsContainer", roomsContainer)
        .Authored("stageRoomPointTemplate", stageRoomPointTemplate);
}

void StageProgress::Init(const std::vector<const Sprite*>& aRoomIcons)
{
    Transform* container = roomsContainer.Get();
    if (!container) return;
    // Clears everything under the container so that Init can be repeated for another stage.
    // Counting down keeps the remaining indexes valid.
    for (int i = container->childCount() - 1; i >= 0; --i) Destroy(&container->GetChild(i)->gameObject());
    _points.clear();

    auto* rect = dynamic_cast<RectTransform*>(&transform());
    // Measured once here, so a strip that changes its width needs another Init. Without a
    // RectTransform the width is 0, and TryOpenPoints then opens nothing.
    _progressWidth = rect ? rect->rect().width : 0.0f;
    // The extra step leaves a gap after the last marker and avoids dividing by zero for an empty
    // list. A width of 400 with 3 rooms gives a distance of 100 and markers at 100, 200 and 300.
    _distance = _progressWidth / static_cast<float>(aRoomIcons.size() + 1);

    const StageRoomPoint* prototype = stageRoomPointTemplate.Get();
    if (!prototype) {
        Log::Error("StageProgress: no room point template", this);
        return;
    }
    for (std::size_t i = 0; i < aRoomIcons.size(); ++i) {
        StageRoomPoint& point = Instantiate(*prototype, &container->gameObject());
        point.gameObject().SetActive(true);
        _points.emplace_back(&point);
        if (auto* pointRect = dynamic_cast<RectTransform*>(&point.transform()))
            pointRect->SetAnchoredPosition({_distance * static_cast<float>(i + 1), 0.0f});
        point.Init(aRoomIcons[i]);
    }
}

void StageProgress::UpdateProgress(float aValue)
{
    Image* fill = fillImage.Get();
    if (!fill) return;
    fill->fillAmount = aValue;
    TryOpenPoints();
}

void StageProgress::SetStageRoom(int aRoom, float aDuration)
{
    Image* fill = fillImage.Get();
    if (!fill) return;
    // Rooms count from 1 here and 0 is the start of the strip. With 3 markers, room 2 gives 2 / 4
    // = 0.5, the place of the marker with index 1, which OpenRoom(1) opens.
    const float target = aRoom == 0 ? 0.0f : static_cast<float>(aRoom) / static_cast<float>(_points.size() + 1);
    // A fill animation still running would go on writing the same value, so it is ended before the
    // new one starts.
    Tweens::Kill(fill);
    DOFillAmount(*fill, target, aDuration).SetEase(Ease::Linear);
}

void StageProgress::OpenRoom(int aRoom)
{
    if (aRoom < 0 || aRoom >= static_cast<int>(_points.size())) {
        Log::Error(Format("StageProgress.OpenRoom: no room point {0} of {1}", aRoom, _points.size()), this);
        return;
    }
    if (StageRoomPoint* point = _points[static_cast<std::size_t>(aRoom)].Get()) point->Open();
}

void StageProgress::TryOpenPoints()
{
    const Image* fill = fillImage.Get();
    // The width is the divisor below, so a strip that has not been measured is left alone.
    if (!fill || _progressWidth <= 0.0f) return;
    for (const auto& ref : _points) {
        StageRoomPoint* point = ref.Get();
        if (!point || point->opened()) continue;
        auto* pointRect = dynamic_cast<RectTransform*>(&point->transform());
        // Turns the marker's position into the fill's 0 to 1 scale: 100 on a strip 400 wide is
        // 0.25. A marker without a RectTransform counts as lying at 0.
        const float at = pointRect ? pointRect->anchoredPosition().x / _progressWidth : 0.0f;
        if (fill->fillAmount >= at) point->Open();
    }
}
