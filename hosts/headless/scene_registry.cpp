/*
 * Looks scenes up by class name in one shared table. Each function that reads the table calls
 * installAppScenes first or goes through one that does, so callers may start with any of them.
 */
#include "hosts/headless/scene_registry.hpp"

#include "app/scene_table.hpp"
#include "core/scene_table.hpp"
#include "engine/base/terminal_text.hpp"

namespace headless {
using eng::excerpt;

eng::Scene* makeScene(const std::string& className) {
    installAppScenes();
    const SceneEntry* entry = findScene(className);
    return entry ? entry->make() : nullptr;
}

// The leading :: reaches the global function; without it this would call itself without end.
std::vector<std::string> sceneClassNames() {
    installAppScenes();
    return ::sceneClassNames();
}

std::string unknownSceneClass(const std::string& className) {
    std::string text = "unknown scene class \"" + excerpt(className) + "\"; the classes are:";
    for (const std::string& name : sceneClassNames()) text += " " + name;
    return text;
}

// The result points into the caller's vector, so it lasts only while that vector is unchanged.
const Command* firstUnknownOpen(const std::vector<Command>& commands) {
    installAppScenes();
    for (const Command& c : commands)
        if (c.op == Op::Open && !findScene(c.text)) return &c;
    return nullptr;
}

}  // namespace headless
