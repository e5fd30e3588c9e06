/*
 * Turns the time gathered in elapsed_ into a progress from 0 to 1, from which the slide's
 * position, the fade's veil and the choice of scene to draw are all derived. place() moves a node
 * while draw() only reads, so a slide needs place() before draw() to show the current progress.
 */
#include "engine/director/transition.hpp"

#include <algorithm>
#include <cmath>

#include "engine/director/director.hpp"
#include "engine/nodes/node.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

namespace {
// Durations are floats (0.3f > 0.3) and summed frame times fall short (30 x 1/60 < 0.5).
constexpr double kTimeTolerance = 1e-6;
}

SceneTransition::SceneTransition(TransitionKind kind, double duration, Size window)
    : kind_(kind), duration_(duration > 0 ? duration : 0), window_(window) {}

// The zero-length test comes first and avoids dividing by zero. Within the tolerance of the end it
// returns exactly 1, in step with isDone(), so the last frame is drawn in its final state.
float SceneTransition::progress() const {
    if (duration_ <= 0 || elapsed_ + kTimeTolerance >= duration_) return 1.0f;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

bool SceneTransition::isDone() const { return elapsed_ + kTimeTolerance >= duration_; }

void SceneTransition::place(Node* incoming) const {
    if (kind_ == TransitionKind::SlideInRight && incoming)
        incoming->setPosition(window_.width * (1.0f - progress()), incoming->positionY());
}

// Rises to 255 at the midpoint and falls again: progress 0.25 gives alpha 0.5, or 127.5, rounded
// to 128.
int SceneTransition::veilOpacity() const {
    if (kind_ != TransitionKind::Fade) return 0;
    float p = progress();
    float alpha = p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
    return static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

void SceneTransition::draw(Renderer& renderer, Node* outgoing, Node* incoming) const {
    const Affine root;
    if (kind_ == TransitionKind::Fade) {
        // The scenes change over at one half, where the veil is fully opaque and hides the cut.
        Node* shown = progress() < 0.5f ? outgoing : incoming;
        if (shown) shown->visit(renderer, root);
        Color4B veil{0, 0, 0, static_cast<uint8_t>(veilOpacity())};
        Quad q;
        q.corners[0] = {Point(0, 0), 0, 1, veil};
        q.corners[1] = {Point(window_.width, 0), 1, 1, veil};
        q.corners[2] = {Point(0, window_.height), 0, 0, veil};
        q.corners[3] = {Point(window_.width, window_.height), 1, 0, veil};
        renderer.drawQuad(nullptr, q, Blend::Normal);
        return;
    }
    if (outgoing) outgoing->visit(renderer, root);
    if (incoming) incoming->visit(renderer, root);
}

}  // namespace eng
