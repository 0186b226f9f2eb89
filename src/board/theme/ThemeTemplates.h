#pragma once
// The theme's object templates, built in code: the container, frozen, locked and timer overlays over board
// items, the sparkle over active containers and the burst of a merge. Content names them by their GUIDs.
#include <memory>
#include <string>

class SceneObject;

class ThemeTemplates {
public:
    static constexpr const char* CONTAINER_GUID = "board-overlay-container";
    static constexpr const char* FROZEN_GUID = "board-overlay-frozen";
    static constexpr const char* LOCKED_GUID = "board-overlay-locked";
    static constexpr const char* TIMER_GUID = "board-overlay-timer";
    static constexpr const char* SPAWNER_GUID = "board-fx-spawner";
    static constexpr const char* MERGE_GUID = "board-fx-merge";
    // The exit of every overlay; content tunes it.
    static constexpr const char* OVERLAY_HIDE_ASSET = "OverlayFadeOut";

    static void Register();
    // An overlay showing aSprite over the whole item, fading out through the hide asset when there is one.
    static std::unique_ptr<SceneObject> BuildOverlay(const std::string& aName, const std::string& aSprite);
    static std::unique_ptr<SceneObject> BuildTimer();
    static std::unique_ptr<SceneObject> BuildSpawner();
    static std::unique_ptr<SceneObject> BuildMergeBurst();
};
