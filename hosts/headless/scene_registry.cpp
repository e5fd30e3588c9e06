#include "hosts/headless/scene_registry.hpp"

#include "app/scene_table.hpp"
#include "core/scene_table.hpp"

namespace headless {

eng::Scene* makeScene(const std::string& className) {
    installAppScenes();
    const SceneEntry* entry = findScene(className);
    return entry ? entry->make() : nullptr;
}

std::vector<std::string> sceneClassNames() {
    installAppScenes();
    return ::sceneClassNames();
}

}  // namespace headless
