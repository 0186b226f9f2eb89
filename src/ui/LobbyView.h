#pragma once
// The start-of-level screen: the level number and a tap anywhere to go on.
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/UIView.h"

class Button;
class Text;
class RectTransform;

class LobbyView final : public UIView {
public:
    OwnedEvent<LobbyView> EventClick;
    Ref<Text> levelText;
    Ref<RectTransform> hand;
    Ref<Button> clickAreaButton;

    void DeclareFields(Fields& aFields) override;
    void AddListeners();
    void RemoveListeners();

private:
    void OnClickArea();
    // Each drops its connection with this component.
    Subscription _subOnClick;
};
