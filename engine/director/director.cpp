// Placeholder until the real director lands.
#include "engine/director/director.hpp"

#include "engine/base/ref.hpp"

namespace eng {
struct Director::Impl {};
Director& Director::instance() { static Director d; return d; }
Director::Director() : impl_(new Impl) {}
Director::~Director() { delete impl_; }
void Director::runWithScene(Scene*) {}
void Director::replaceScene(Scene*) {}
void Director::replaceScene(Scene*, TransitionKind, float) {}
Scene* Director::runningScene() const { return nullptr; }
Scene* Director::outgoingScene() const { return nullptr; }
bool Director::isInTransition() const { return false; }
float Director::transitionProgress() const { return 0; }
void Director::mainLoop(double dt) { time_ += dt; ++frames_; AutoreleasePool::drain(); }
void Director::setAnimationInterval(double s) { interval_ = s; }
void Director::stopAnimation() { animating_ = false; }
void Director::startAnimation() { animating_ = true; }
void Director::end() { ended_ = true; }
Size Director::winSize() const { return Size(1024, 768); }
void Director::setOpenGLView(GLView* v) { view_ = v; }
void Director::setGLDefaultValues() {}
void Director::reset() { AutoreleasePool::drain(); }
const char* transitionName(TransitionKind k) {
    return k == TransitionKind::Fade ? "fade" : k == TransitionKind::SlideInRight ? "slide" : "none";
}
}  // namespace eng
