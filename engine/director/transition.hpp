#pragma once
// The running scene transition: its clock and how it draws the two scenes. Owned by the
// director, which advances it by its own frame dt; it owns neither scene.
// Fade: through black, half the duration to black, half back, linear.
// Slide in from the right: the incoming scene's x goes from the window width to 0, over the old one.
#include "engine/base/geometry.hpp"

namespace eng {

class Node;
class Renderer;
enum class TransitionKind;

class SceneTransition {
public:
    SceneTransition() = default;
    SceneTransition(TransitionKind kind, double duration, Size window);

    TransitionKind kind() const { return kind_; }
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    // 0..1, linear in time.
    float progress() const;
    bool isDone() const;

    void advance(double dt) { elapsed_ += dt; }
    // Places the incoming scene for the current progress (the slide moves it).
    void place(Node* incoming) const;
    // Draws one frame of the transition.
    void draw(Renderer& renderer, Node* outgoing, Node* incoming) const;
    // Opacity 0-255 of the black veil of a fade at the current progress.
    int veilOpacity() const;

private:
    TransitionKind kind_{};
    double duration_ = 0;
    double elapsed_ = 0;
    Size window_;
};

}  // namespace eng
