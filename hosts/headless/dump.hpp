#pragma once
// The running scene's node tree as JSON:
// {"t", "scene": the layer's class name, "root": node}, children in drawing order.
#include <string>

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace headless {

std::string dumpNode(const eng::Node& node);
// The class name of the scene's first layer (a scene holds the screen's layer).
std::string sceneLayerName(const eng::Scene* scene);
std::string dumpScene(const eng::Scene* scene, double t);

}  // namespace headless
