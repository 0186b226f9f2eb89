#pragma once
// The authored shape of a state machine: its states (each built from an object template), the allowed
// transitions between them by index, and named properties that states may read.
#include <string>
#include <vector>

#include "platform/DataAsset.h"
#include "platform/MathFields.h"
#include "platform/Resources.h"
#include "platform/Vector2.h"

struct StateItem {
    std::string name;
    // A resource path or an asset GUID.
    AssetReference stateTemplate;
    // Editor layout only.
    Vector2 position{0.0f, 0.0f};
    bool isDefault = false;

    void DeclareFields(Fields& aFields)
    {
        aFields.Authored("name", name)
            .Authored("stateTemplate", stateTemplate)
            .Authored("position", position)
            .Authored("isDefault", isDefault);
    }
};

struct TransitionItem {
    int fromStateIndex = 0;
    int toStateIndex = 0;

    void DeclareFields(Fields& aFields)
    {
        aFields.Authored("fromStateIndex", fromStateIndex).Authored("toStateIndex", toStateIndex);
    }
};

enum class PropKind { Bool = 0, Int = 1, Float = 2, Trigger = 3 };

template <>
struct EnumNames<PropKind> {
    static constexpr const char* names[] = {"Bool", "Int", "Float", "Trigger"};
    static constexpr int count = 4;
};

struct PropItem {
    std::string name;
    PropKind kind = PropKind::Bool;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;

    void DeclareFields(Fields& aFields)
    {
        aFields.Authored("name", name)
            .Authored("kind", kind)
            .Authored("boolValue", boolValue)
            .Authored("intValue", intValue)
            .Authored("floatValue", floatValue);
    }
};

class KeshFsmPreset : public DataAsset {
public:
    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("states", states).Authored("transitions", transitions).Authored("properties", properties);
    }

    std::vector<StateItem> states;
    std::vector<TransitionItem> transitions;
    std::vector<PropItem> properties;
};
