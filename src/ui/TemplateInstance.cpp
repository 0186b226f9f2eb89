/*
 * Loads the template named by path on waking and instantiates it under this object; if none is
 * found, it logs an error and makes no copy.
 */
#include "ui/TemplateInstance.h"

#include "platform/Instantiate.h"
#include "platform/Log.h"
#include "platform/Resources.h"

void TemplateInstance::DeclareFields(Fields& aFields) { aFields.Required("path", path); }

void TemplateInstance::Awake()
{
    const SceneObject* prototype = Resources::Load(path);
    if (!prototype) {
        Log::Error("TemplateInstance: no template at " + path, this);
        return;
    }
    _instance = &Instantiate(*prototype, &gameObject(), false);
}
