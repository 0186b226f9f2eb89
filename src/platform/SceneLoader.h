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
    // Objects nest at most this deep (a root is level 1); deeper content is an error, found while building.
    static constexpr int MAX_OBJECT_DEPTH = 64;

    // Throws ContentError naming the file and the JSON path of every error in the document.
    static void LoadFile(Scene& aScene, const std::string& aPath);
    static void LoadText(Scene& aScene, const std::string& aText, const std::string& aName = "<scene>");
    // The dormant trees of a whole document, checked and built but in no scene: nothing of them runs.
    static std::vector<std::unique_ptr<SceneObject>> ReadText(const std::string& aText, const std::string& aName);
    static std::vector<std::unique_ptr<SceneObject>> ReadFile(const std::string& aPath);
    // The dormant trees only (templates build their prototypes with this).
    static std::vector<std::unique_ptr<SceneObject>> BuildDormant(const nlohmann::json& aObjects, const std::string& aName);

private:
    static void AddToScene(Scene& aScene, std::vector<std::unique_ptr<SceneObject>> aRoots);
};
