/*
 * Tests tags by walking the parent links, and cycles an object's active state once.
 */
#include "util/SceneObjectExtension.h"

void SceneObjectExtension::InitAndDeactivate(SceneObject& aGo)
{
    // Deactivating alone would not run the creation steps of an object that has never been active.
    aGo.SetActive(true);
    aGo.SetActive(false);
}

bool SceneObjectExtension::IsChildOfTag(const SceneObject& aGo, std::string_view aTag)
{
    for (const SceneObject* o = aGo.parent(); o; o = o->parent())
        if (o->tag == aTag) return true;
    return false;
}

bool SceneObjectExtension::HasOrIsChildOfTag(const SceneObject& aGo, std::string_view aTag)
{
    return aGo.tag == aTag || IsChildOfTag(aGo, aTag);
}
