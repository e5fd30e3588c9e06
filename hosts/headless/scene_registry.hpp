#pragma once
// Every scene class of the app by its class name, for the runner's `open CLASS`.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace headless {

// The class's scene(), or null for an unknown name.
eng::Scene* makeScene(const std::string& className);
std::vector<std::string> sceneClassNames();

}  // namespace headless
