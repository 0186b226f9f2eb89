#pragma once
// A one-line message across the top of the play screen, for what the player should know but need not act
// on (a save repaired or replaced, progress kept in memory only): it shows for a few seconds, fades and
// switches itself off. It never takes the pointer.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class CanvasGroup;
class Text;

class NoticeBanner final : public Component {
public:
    Ref<Text> text;
    Ref<CanvasGroup> group;
    float showSeconds = 8.0f;  // real time, so a paused game does not keep it up
    float fadeSeconds = 0.5f;

    void DeclareFields(Fields& aFields) override;

    void Show(const std::string& aMessage);
    bool IsShowing() const;

private:
    Routine ShowRoutine();
    RoutineHandle _routine;
};
