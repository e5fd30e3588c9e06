/*
 * Finds scenes by a linear search of one installed table, by class name or song number, and builds
 * a new scene from the entry found. Until a table is installed the span is empty and lookups give
 * null.
 */
#include "core/scene_table.hpp"

#include "engine/base/log.hpp"

namespace {

// Only a view: the entries stay with whoever installed them.
std::span<const SceneEntry> gTable;

}  // namespace

void installSceneTable(std::span<const SceneEntry> table) { gTable = table; }

const SceneEntry* findScene(std::string_view className) {
    for (const SceneEntry& e : gTable)
        if (className == e.className) return &e;
    return nullptr;
}

eng::Scene* sceneNamed(std::string_view className) {
    if (const SceneEntry* e = findScene(className)) return e->make();
    eng::log("scene table: no scene %.*s", static_cast<int>(className.size()), className.data());
    return nullptr;
}

eng::Scene* splashScene() { return sceneNamed("SceneSplash"); }
eng::Scene* menuScene() { return sceneNamed("SceneMenu"); }

// Song 0 marks scenes that are no song, so without the test for 0, songScene(0) would build the
// first of those.
eng::Scene* songScene(int n) {
    for (const SceneEntry& e : gTable)
        if (e.song == n && n != 0) return e.make();
    eng::log("scene table: no song %d", n);
    return nullptr;
}

std::vector<std::string> sceneClassNames() {
    std::vector<std::string> names;
    for (const SceneEntry& e : gTable) names.emplace_back(e.className);
    return names;
}
