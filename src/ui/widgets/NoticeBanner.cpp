/*
 * Show puts the message up at full opacity and starts a routine that waits, fades the group and
 * switches the object off. One routine handle is kept, so a new message replaces the one on screen
 * and gets its full time.
 */
#include "ui/widgets/NoticeBanner.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/widgets/LocalizedText.h"

void NoticeBanner::DeclareFields(Fields& aFields)
{
    aFields.Authored("text", text)
        .Authored("group", group)
        .Authored("showSeconds", showSeconds, FieldRange::AtLeast(0))
        .Authored("fadeSeconds", fadeSeconds, FieldRange::AtLeast(0));
}

void NoticeBanner::Show(const std::string& aMessage)
{
    if (Text* t = text.Get()) LocalizedText::Set(*t, aMessage);
    if (CanvasGroup* g = group.Get()) g->alpha = 1.0f;
    gameObject().SetActive(true);
    // An older routine left running would fade and hide the new message early.
    StopRoutine(_routine);
    _routine = StartRoutine(ShowRoutine());
}

bool NoticeBanner::IsShowing() const { return gameObject().activeInHierarchy(); }

Routine NoticeBanner::ShowRoutine()
{
    co_yield WaitRealSeconds{showSeconds};
    const float start = Time::realtimeSinceStartup();
    for (;;) {
        // With a fade of 0.5 s, 0.125 s in gives t 0.25 and alpha 0.75. A fade of 0 gives t 1
        // without dividing, so the banner goes in the first pass.
        const float t = fadeSeconds > 0 ? (Time::realtimeSinceStartup() - start) / fadeSeconds : 1.0f;
        if (CanvasGroup* g = group.Get()) g->alpha = 1.0f - std::min(t, 1.0f);
        if (t >= 1.0f) break;
        co_yield nullptr;
    }
    // Last: switching the object off ends this routine.
    gameObject().SetActive(false);
}
