#pragma once
// Builds a scene from content: objects, their components in order, and the components' authored fields.
// Three passes: build every object and component dormant, read every field (references to objects anywhere
// in the document resolve by path), then put the roots into the scene in order, which runs their lifecycle.
//
// {"objects": [{"name": "Game", "active": true, "ui": false,
//               "components": [{"type": "Settings", "_references": ["GameSettings"]}],
//               "children": [ … ]}]}
// A component reference is the path of its object ("Canvas/ControlPanel"); the field's type picks the component.
#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"

class SceneLoader {
public:
    // Throws ContentError naming the file and the JSON path.
    static void LoadFile(Scene& aScene, const std::string& aPath);
    static void LoadText(Scene& aScene, const std::string& aText, const std::string& aName = "<scene>");
    // The dormant trees only (templates build their prototypes with this).
    static std::vector<std::unique_ptr<SceneObject>> BuildDormant(const nlohmann::json& aObjects, const std::string& aName);
};
