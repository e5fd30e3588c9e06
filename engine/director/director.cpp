#include "engine/director/director.hpp"

#include <cmath>
#include <optional>

#include "engine/actions/action_manager.hpp"
#include "engine/base/design_space.hpp"
#include "engine/base/log.hpp"
#include "engine/base/ref.hpp"
#include "engine/director/scheduler.hpp"
#include "engine/director/transition.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/render/gl_state.hpp"
#include "engine/render/gl_view.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

namespace eng {

namespace {
constexpr long kTrimEveryFrames = 60;  // a second at the app's rate

void setTreePaused(Node* node, bool paused) {
    if (paused)
        node->pauseSchedulerAndActions();
    else
        node->resumeSchedulerAndActions();
    for (Node* child : node->children()) setTreePaused(child, paused);
}

void setInputEnabled(bool enabled) {
    TouchDispatcher::instance().setDispatchEvents(enabled);
    BackKeyDispatcher::instance().setDispatchEvents(enabled);
}

// Takes a scene off the stage; the caller's reference keeps it alive until it lets go.
void retire(Scene* scene) {
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    setTreePaused(scene, false);  // a scene shown again later must not stay frozen
}
}  // namespace

struct Director::Impl {
    RefPtr<Scene> running;
    RefPtr<Scene> outgoing;
    std::optional<SceneTransition> transition;
    RefPtr<Scene> pending;
    TransitionKind pendingKind = TransitionKind::None;
    float pendingDuration = 0;
    bool zeroNextDt = false;
    bool warnedBadDt = false;
    bool sceneLetGo = false;  // since the cache was last trimmed

    void finishTransition() {
        RefPtr<Scene> old = std::move(outgoing);
        transition.reset();
        if (running) running->setPosition(0, running->positionY());
        setInputEnabled(true);
        if (old) retire(old);
        sceneLetGo = true;
    }

    void advanceTransition(double dt) {
        if (!transition) return;
        transition->advance(dt);
        if (transition->isDone())
            finishTransition();
        else
            transition->place(running);
    }

    void carryOutPending(Size window) {
        if (!pending || transition) return;
        RefPtr<Scene> incoming = std::move(pending);
        TransitionKind kind = pendingKind;
        double duration = pendingDuration;
        if (incoming.get() == running.get()) {
            log("Director: %s is already the running scene; replacement ignored", incoming->className().c_str());
            return;
        }
        RefPtr<Scene> old = running;
        running = incoming;
        if (kind == TransitionKind::None || !old || duration <= 0) {
            if (old) retire(old);
            sceneLetGo = true;
            incoming->onEnter();
            return;
        }
        outgoing = old;
        setTreePaused(old, true);
        transition.emplace(kind, duration, window);
        transition->place(incoming);
        setInputEnabled(false);
        // Last: whatever onEnter asks for waits for this transition to end.
        incoming->onEnter();
    }
};

Director& Director::instance() {
    static Director d;
    return d;
}

Director::Director() : impl_(new Impl) {}
Director::~Director() { delete impl_; }

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene without a scene, ignored");
        return;
    }
    if (impl_->running || impl_->pending) {
        log("Director: runWithScene while a scene runs; replacing it instead");
        replaceScene(scene);
        return;
    }
    impl_->running = scene;
    scene->onEnter();
    // The first scene's clock starts now, as a replaced scene's starts when it enters.
    ActionManager::instance().startPending();
}

void Director::replaceScene(Scene* scene) { replaceScene(scene, TransitionKind::None, 0); }

void Director::replaceScene(Scene* scene, TransitionKind kind, float duration) {
    if (!scene) {
        log("Director: replaceScene without a scene, ignored");
        return;
    }
    if (onReplace) onReplace(scene, kind, duration);
    RefPtr<Scene> dropped = std::move(impl_->pending);
    impl_->pending = scene;
    // A dropped scene never runs: end what it started while being built, or its own actions
    // and schedules would keep it alive.
    if (dropped && dropped.get() != scene && dropped.get() != impl_->running.get() &&
        dropped.get() != impl_->outgoing.get()) {
        dropped->cleanup();
        impl_->sceneLetGo = true;
    }
    impl_->pendingKind = kind;
    impl_->pendingDuration = duration;
}

void Director::replaceSceneNow(Scene* scene) {
    if (!scene) {
        log("Director: replaceSceneNow without a scene, ignored");
        return;
    }
    RefPtr<Scene> keep = scene;
    if (onReplace) onReplace(scene, TransitionKind::None, 0);
    if (impl_->transition) impl_->finishTransition();
    if (RefPtr<Scene> dropped = std::move(impl_->pending); dropped && dropped.get() != scene) {
        dropped->cleanup();
        impl_->sceneLetGo = true;
    }
    impl_->pending = scene;
    impl_->pendingKind = TransitionKind::None;
    impl_->pendingDuration = 0;
    impl_->carryOutPending(winSize());
    ActionManager::instance().startPending();
}

Scene* Director::runningScene() const { return impl_->running.get(); }
Scene* Director::outgoingScene() const { return impl_->outgoing.get(); }
bool Director::isInTransition() const { return impl_->transition.has_value(); }
float Director::transitionProgress() const { return impl_->transition ? impl_->transition->progress() : 0.0f; }

void Director::mainLoop(double dt) {
    if (!animating_) return;
    if (impl_->zeroNextDt) {
        dt = 0;
        impl_->zeroNextDt = false;
    }
    if (!(dt >= 0) || !std::isfinite(dt)) {
        if (!impl_->warnedBadDt) log("Director: frame time %g is not a time; using 0", dt);
        impl_->warnedBadDt = true;
        dt = 0;
    }

    // The clock moves first, so whatever this frame's update fires is stamped with the time it
    // advanced to (a call due at 2.25 s reads 2.25, not one frame less).
    time_ += dt;
    Scheduler::instance().beginFrame();

    TouchDispatcher::instance().deliverQueued();
    BackKeyDispatcher::instance().deliverQueued();
    Scheduler::instance().update(dt);
    ActionManager::instance().update(dt);
    impl_->advanceTransition(dt);
    impl_->carryOutPending(winSize());
    ActionManager::instance().startPending();

    drawScene();

    AutoreleasePool::drain();
    // A scene let go of leaves the cache past its budget at once; a swapped picture or a removed
    // sprite waits for the next load or the next second (the trim walks every picture held).
    if (impl_->sceneLetGo || frames_ % kTrimEveryFrames == 0) {
        impl_->sceneLetGo = false;
        TextureCache::instance().trimToBudget();
    }
    ++frames_;
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame();
    if (impl_->transition)
        impl_->transition->draw(*renderer_, impl_->outgoing.get(), impl_->running.get());
    else if (impl_->running)
        impl_->running->visit(*renderer_, Affine());
    renderer_->endFrame();
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0)) {
        log("Director: animation interval %g ignored", seconds);
        return;
    }
    interval_ = seconds;
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
    if (animating_) return;
    animating_ = true;
    impl_->zeroNextDt = true;  // the stopped time is not counted
}

void Director::end() { ended_ = true; }

Size Director::winSize() const {
    if (view_) {
        Size s = view_->designResolutionSize();
        if (s.width > 0 && s.height > 0) return s;
    }
    return kDesignSize;  // no view yet (tests), or one whose design size is not set
}

void Director::setOpenGLView(GLView* view) { view_ = view; }

// The GL backend owns the state (blending, viewport, clear colour); without one this does nothing.
void Director::setGLDefaultValues() { gl::resetDefaults(); }

void Director::reset() {
    RefPtr<Scene> running = std::move(impl_->running);
    RefPtr<Scene> outgoing = std::move(impl_->outgoing);
    impl_->transition.reset();
    if (running) retire(running);
    if (outgoing) retire(outgoing);
    running.reset();
    outgoing.reset();
    // After the exits: their callbacks may have asked for yet another scene.
    if (RefPtr<Scene> pending = std::move(impl_->pending)) retire(pending);
    impl_->pendingKind = TransitionKind::None;
    impl_->pendingDuration = 0;
    impl_->zeroNextDt = false;
    impl_->warnedBadDt = false;

    ActionManager::instance().clear();
    Scheduler::instance().clear();
    TouchDispatcher::instance().removeAllDelegates();
    BackKeyDispatcher::instance().removeAllDelegates();
    setInputEnabled(true);

    time_ = 0;
    frames_ = 0;
    interval_ = 1.0 / 60;
    animating_ = true;
    ended_ = false;
    displayStats_ = false;
    onReplace = nullptr;
    AutoreleasePool::drain();
}

const char* transitionName(TransitionKind k) {
    switch (k) {
        case TransitionKind::Fade: return "fade";
        case TransitionKind::SlideInRight: return "slide";
        case TransitionKind::None: break;
    }
    return "none";
}

}  // namespace eng
