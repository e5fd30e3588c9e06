#pragma once
// Every scene class of the app by its class name, for the runner's `open CLASS`.
#include <string>
#include <vector>

#include "hosts/headless/script.hpp"

namespace eng {
class Scene;
}

namespace headless {

// The class's scene(), or null for an unknown name.
eng::Scene* makeScene(const std::string& className);
std::vector<std::string> sceneClassNames();
// The error for a name that is no scene class: it quotes the name and lists the classes.
std::string unknownSceneClass(const std::string& className);
// The first `open` of the commands that names no scene class, or null.
const Command* firstUnknownOpen(const std::vector<Command>& commands);

}  // namespace headless
