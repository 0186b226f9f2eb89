#pragma once
// One room marker of the stage progress strip: a circle that lights up and shows its room's icon once the
// room is cleared.
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Image;
class Sprite;

class StageRoomPoint final : public Component {
public:
    static constexpr float OPEN_DURATION = 0.2f;
    static constexpr float OPEN_SCALE = 1.2f;

    Ref<Image> circleImage;
    Color openedColor{1.0f, 0.886f, 0.478f, 1.0f};
    Ref<Image> roomIcon;
    Color openedIconColor = Color::white;

    void DeclareFields(Fields& aFields) override;

    void Init(const Sprite* aIcon) { _openRoomSprite = aIcon; }
    // Once only; later calls do nothing.
    void Open();
    bool opened() const { return _opened; }
    const Sprite* openRoomSprite() const { return _openRoomSprite; }

private:
    const Sprite* _openRoomSprite = nullptr;
    bool _opened = false;
};
