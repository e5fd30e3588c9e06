#pragma once
// The director: one running scene, scene replacement under transitions, the frame loop.
// Frame order: deliver queued input, update (schedules, then actions), carry out a pending
// scene change, start pending actions, draw, drain the autorelease pool. Time is simulated:
// the host hands each frame's dt in seconds; nothing here reads a clock.
#include <functional>
#include <string>

#include "engine/base/geometry.hpp"

namespace eng {

class GLView;
class Renderer;
class Scene;

enum class TransitionKind { None, Fade, SlideInRight };

class Director {
public:
    static Director& instance();

    void runWithScene(Scene* scene);
    // Asked for at any time; carried out at the frame boundary, or when the running transition
    // ends (the last request wins; a dropped request is cleaned up and released). Under a
    // transition the incoming scene enters at once, the outgoing one is frozen and released at
    // the end, and no touch or back key is dispatched. Duration in seconds.
    void replaceScene(Scene* scene);
    void replaceScene(Scene* scene, TransitionKind kind, float duration);
    // Ends any transition and swaps scenes before returning, with no transition (tools, tests).
    void replaceSceneNow(Scene* scene);
    Scene* runningScene() const;       // the incoming scene from the start of a transition
    Scene* outgoingScene() const;      // during a transition, else null
    bool isInTransition() const;
    // 0..1 through the running transition.
    float transitionProgress() const;

    // One frame of dt seconds (no update or draw while the animation is stopped; the first frame
    // after startAnimation runs with dt 0). A transition runs on these dts, not on actions.
    void mainLoop(double dt);
    // The drawing half of a frame alone: the scenes as they stand, through the renderer. For a
    // host that sent a frame to a renderer that draws nothing and needs its picture after all.
    void drawScene();
    double time() const { return time_; }  // simulated seconds of frames run
    long frameCount() const { return frames_; }

    void setAnimationInterval(double seconds);
    double animationInterval() const { return interval_; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    void end();                 // the host's loop ends after this frame
    bool hasEnded() const { return ended_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    Size winSize() const;       // the design size, 1024 x 768 (the GL view's, once one is set)
    void setOpenGLView(GLView* view);
    GLView* openGLView() const { return view_; }
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }
    // Re-applies the director's GL state (blending, viewport) through the view.
    void setGLDefaultValues();

    // Observers for traces: called when a replacement is asked for.
    std::function<void(Scene* scene, TransitionKind kind, float duration)> onReplace;

    // Releases every scene (onExit, cleanup) and pending request, clears the action manager,
    // scheduler, dispatchers and pool, and restores the loop's defaults (time 0, animating,
    // not ended, 1/60 s interval, no stats, no onReplace observer). For tests and process end.
    void reset();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    struct Impl;
    Impl* impl_;
    GLView* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    double time_ = 0;
    long frames_ = 0;
    double interval_ = 1.0 / 60;
    bool animating_ = true;
    bool ended_ = false;
    bool displayStats_ = false;
};

const char* transitionName(TransitionKind kind);  // "fade", "slide", "none"

}  // namespace eng
