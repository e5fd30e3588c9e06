/*
 * Writes a node tree as JSON text by walking it from the top down. dumpScene() wraps the tree with
 * the time and the layer's name, and dumpNode() calls itself for each child, building the text by
 * hand with the helpers of json.hpp. Nothing is changed in the nodes, and no state is kept between
 * calls.
 */
#include "hosts/headless/dump.hpp"

#include "engine/nodes/layer.hpp"
#include "engine/nodes/progress_bar.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/ui/menu.hpp"
#include "hosts/headless/json.hpp"

namespace headless {
namespace {

std::string pair(float a, float b) { return "[" + jsonNumber(a) + "," + jsonNumber(b) + "]"; }
std::string flag(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string dumpNode(const eng::Node& node) {
    std::string out = "{\"class\":" + jsonString(node.className());
    // A node that is neither a sprite nor a bar leaves these null and gets no "picture" field at
    // all.
    auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
    auto* bar = dynamic_cast<const eng::ProgressBar*>(&node);
    if (sprite) out += ",\"picture\":" + jsonString(sprite->picturePath());
    // A bar without a sprite still has the field, as an empty string.
    if (bar) out += ",\"picture\":" + jsonString(bar->sprite() ? bar->sprite()->picturePath() : "");
    // A node's position is in its parent's space, so the parent does the conversion; a node
    // without a parent is already in world space.
    eng::Point world = node.parent() ? node.parent()->convertToWorldSpace(node.position()) : node.position();
    out += ",\"tag\":" + std::to_string(node.tag());
    out += ",\"z\":" + std::to_string(node.zOrder());
    out += ",\"x\":" + jsonNumber(node.positionX()) + ",\"y\":" + jsonNumber(node.positionY());
    out += ",\"world\":" + pair(world.x, world.y);
    out += ",\"anchor\":" + pair(node.anchorPoint().x, node.anchorPoint().y);
    out += ",\"size\":" + pair(node.contentSize().width, node.contentSize().height);
    out += ",\"scale\":" + pair(node.scaleX(), node.scaleY());
    out += ",\"rotation\":" + jsonNumber(node.rotation());
    out += ",\"opacity\":" + std::to_string(node.opacity());
    out += ",\"visible\":" + flag(node.isVisible());
    // Every node has the field; only a sprite can be flipped.
    out += ",\"flip\":[" + flag(sprite && sprite->isFlipX()) + "," + flag(sprite && sprite->isFlipY()) + "]";
    if (bar) out += ",\"percentage\":" + jsonNumber(bar->percentage());
    if (auto* item = dynamic_cast<const eng::MenuItemImage*>(&node)) out += ",\"enabled\":" + flag(item->isEnabled());
    if (auto* ps = dynamic_cast<const eng::ParticleSystem*>(&node)) out += ",\"emitting\":" + flag(ps->isActive());
    out += ",\"actions\":" + std::to_string(node.numberOfRunningActions());
    out += ",\"children\":[";
    bool first = true;
    for (const eng::Node* child : node.children()) {
        // The comma goes before each child but the first, as JSON allows none at the end of a
        // list.
        out += (first ? "" : ",") + dumpNode(*child);
        first = false;
    }
    return out + "]}";
}

// Gives "" for no scene, and the scene's own class name when none of its direct children is a
// layer.
std::string sceneLayerName(const eng::Scene* scene) {
    if (!scene) return "";
    for (const eng::Node* child : scene->children())
        if (dynamic_cast<const eng::Layer*>(child)) return child->className();
    return scene->className();
}

std::string dumpScene(const eng::Scene* scene, double t) {
    char ts[32];
    std::snprintf(ts, sizeof ts, "%.4f", t);
    std::string out = std::string("{\"t\":") + ts + ",\"scene\":" + jsonString(sceneLayerName(scene)) + ",\"root\":";
    // Without a scene the line is still valid JSON, with an empty "scene" and a null "root".
    out += scene ? dumpNode(*scene) : "null";
    return out + "}\n";
}

}  // namespace headless
