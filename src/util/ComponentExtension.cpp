#include "util/ComponentExtension.h"

#include <cstring>

#include "platform/SceneObject.h"

void ComponentExtension::CopyFields(Component& aFrom, Component& aTo)
{
    if (&aFrom == &aTo) return;
    FieldCollector from;
    FieldCollector to;
    {
        Fields f(from);
        aFrom.DeclareFields(f);
    }
    {
        Fields f(to);
        aTo.DeclareFields(f);
    }
    // Matched by name and type, so a reused component of a related type takes only what it shares.
    const FieldRemap keepReferences;
    for (const FieldInfo& src : from.fields) {
        if (src.kind == FieldKind::Injected || !src.codec->copy) continue;
        for (const FieldInfo& dst : to.fields)
            if (dst.codec == src.codec && std::strcmp(dst.name, src.name) == 0) {
                src.codec->copy(dst.ptr, src.ptr, keepReferences);
                break;
            }
    }
}

void ComponentExtension::RemoveComponent(Component& aComponent) { Destroy(&aComponent); }
