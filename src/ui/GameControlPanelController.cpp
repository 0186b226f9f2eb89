#include "ui/GameControlPanelController.h"

#include "core/KeshInject.h"
#include "platform/Scene.h"

namespace {
// The panel among objects that are in the scene or about to be activated with it.
GameControlPanelView* FindPanel(const SceneObject& aObject)
{
    if (aObject.IsDestroyed()) return nullptr;
    if (auto* v = aObject.GetComponent<GameControlPanelView>()) return v;
    for (int i = 0; i < aObject.childCount(); ++i)
        if (auto* v = FindPanel(*aObject.GetChild(i))) return v;
    return nullptr;
}
} // namespace

void GameControlPanelController::Init()
{
    KeshInject::Inject(*this);
    if (Scene* scene = Scene::Active())
        for (int i = 0; i < scene->rootCount() && !_view; ++i) _view = FindPanel(*scene->GetRoot(i));
    if (GameControlPanelView* v = view()) v->ShowView(true);
}
