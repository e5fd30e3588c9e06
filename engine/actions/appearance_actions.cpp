// Fades, blink, tint, bar progress and frame animation.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/actions.hpp"
#include "engine/actions/made.hpp"
#include "engine/base/log.hpp"
#include "engine/nodes/progress_bar.hpp"
#include "engine/nodes/sprite.hpp"

namespace eng {
namespace {

// Builds the actions that change a node's opacity, visibility, tint, bar percentage or displayed
// frame over time. Where a run depends on what the node shows, start() captures it, and update(t)
// works out the value for the fraction t from fixed ends instead of adding to the last value, so
// uneven steps build up no error. Blink and Animate also put state back in stop(), before they
// hand over to the base stop(). Clones and reverses are built from constructor arguments alone, so
// they carry nothing over from a run in progress.
uint8_t toByte(double v) { return uint8_t(std::clamp(v, 0.0, 255.0) + 0.5); }

// fade-in and fade-out ignore the opacity found at the start; fade-to starts from it.
class Fade final : public FiniteAction {
public:
    enum class Kind { In, Out, To };
    Fade(double t, Kind kind, int to) : FiniteAction(t), kind_(kind), to_(std::clamp(to, 0, 255)) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        // Worked out per start rather than in the constructor, because a fade-to needs the opacity
        // the node has now; a second run takes a new one.
        from_ = kind_ == Kind::In ? 0 : kind_ == Kind::Out ? 255 : target->opacity();
        end_ = kind_ == Kind::In ? 255 : kind_ == Kind::Out ? 0 : to_;
    }
    void update(double t) override {
        // Halfway through a fade-in this is 127.5, which toByte rounds to 128. An ease may pass t
        // below 0 or above 1; the clamp in toByte then holds the opacity at 0 or 255 instead of
        // letting it wrap.
        if (target_) target_->setOpacity(toByte(from_ + double(end_ - from_) * t));
    }
    FiniteAction* reverse() const override {
        // A fade-to learns its starting opacity only when it runs, so there is nothing to fade
        // back to yet.
        if (kind_ == Kind::To) return clone();
        return made<Fade>(duration_, kind_ == Kind::In ? Kind::Out : Kind::In, 0);
    }
    FiniteAction* clone() const override { return made<Fade>(duration_, kind_, to_); }

private:
    Kind kind_;
    int to_;
    int from_ = 0, end_ = 0;
};

// n equal slices, visible in the second half of each; the visibility found at the start comes
// back when it ends or is stopped.
class Blink final : public FiniteAction {
public:
    Blink(double t, int times) : FiniteAction(t), times_(std::max(times, 1)) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        original_ = target->isVisible();
    }
    void update(double t) override {
        if (!target_) return;
        // The position within the current slice, from 0 up to 1. With 2 blinks, t = 0.375 gives
        // 0.75 (visible) and t = 0.5 gives 0 (hidden). At t = 1 it is 0 too, so the node ends
        // hidden until stop() restores it.
        double phase = t * times_ - std::floor(t * times_);
        target_->setVisible(phase > 0.5);
    }
    void stop() override {
        // Only a running blink restores: before the first start original_ is just its default.
        if (running_ && target_) target_->setVisible(original_);
        FiniteAction::stop();
    }
    FiniteAction* reverse() const override { return clone(); }
    FiniteAction* clone() const override { return made<Blink>(duration_, times_); }

private:
    int times_;
    bool original_ = true;
};

class TintTo final : public FiniteAction {
public:
    TintTo(double t, Color3B to) : FiniteAction(t), to_(to) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->color();
    }
    void update(double t) override {
        if (!target_) return;
        auto mix = [t](uint8_t a, uint8_t b) { return toByte(a + (double(b) - a) * t); };
        target_->setColor(Color3B{mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
    }
    FiniteAction* reverse() const override { return clone(); }
    FiniteAction* clone() const override { return made<TintTo>(duration_, to_); }

private:
    Color3B to_, from_;
};

// A bar display's percentage; progress-to starts from the bar's value at the start.
class Progress final : public FiniteAction {
public:
    Progress(double t, bool hasFrom, float from, float to)
        : FiniteAction(t), hasFrom_(hasFrom), from_(from), to_(to) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        bar_ = dynamic_cast<ProgressBar*>(target);
        start_ = hasFrom_ ? from_ : bar_ ? bar_->percentage() : 0;
    }
    void update(double t) override {
        // bar_ is not cleared when the action stops, so running_ is what keeps a late update off
        // an old pointer. It is null on a node that is no ProgressBar, and the action then just
        // passes its time.
        if (running_ && bar_) bar_->setPercentage(float(start_ + (double(to_) - start_) * t));
    }
    FiniteAction* reverse() const override {
        return hasFrom_ ? made<Progress>(duration_, true, to_, from_) : clone();
    }
    FiniteAction* clone() const override { return made<Progress>(duration_, hasFrom_, from_, to_); }

private:
    bool hasFrom_;
    float from_, to_;
    float start_ = 0;
    ProgressBar* bar_ = nullptr;  // the target, while running
};

// Shows frame i from i * delay to (i + 1) * delay; the last one stays at the end.
class Animate final : public FiniteAction {
public:
    Animate(std::vector<RefPtr<SpriteFrame>> frames, double delay, bool restore)
        : FiniteAction(delay * double(frames.size())), frames_(std::move(frames)), delay_(delay), restore_(restore) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        sprite_ = dynamic_cast<Sprite*>(target);
        // Matches no frame index, so the first update sets a frame even when that is frame 0.
        shown_ = -1;
        if (restore_ && sprite_) {
            originalTexture_ = sprite_->texture();
            originalRect_ = sprite_->textureRect();
        }
    }
    void update(double t) override {
        if (!running_ || !sprite_ || frames_.empty()) return;
        long last = long(frames_.size()) - 1;
        // With a delay of 0.1, 0.25 s gives frame 2. The slack keeps a time that rounding left
        // just short of a boundary from showing the previous frame; a delay of 0 goes to the last
        // frame without dividing.
        long i = delay_ > 0 ? long(std::floor((t * duration_ + kActionTimeSlack) / delay_)) : last;
        // At t = 1 four frames give index 4, held at 3; a negative fraction from an ease is held
        // at 0.
        i = std::clamp(i, 0L, last);
        if (i == shown_) return;
        shown_ = i;
        sprite_->setDisplayFrame(frames_[std::size_t(i)].get());
    }
    void stop() override {
        if (running_ && restore_ && sprite_ && originalTexture_)
            sprite_->setDisplayFrame(SpriteFrame::create(originalTexture_.get(), originalRect_));
        originalTexture_.reset();
        sprite_ = nullptr;
        FiniteAction::stop();
    }
    FiniteAction* reverse() const override {
        return made<Animate>(std::vector<RefPtr<SpriteFrame>>(frames_.rbegin(), frames_.rend()), delay_, restore_);
    }
    FiniteAction* clone() const override { return made<Animate>(frames_, delay_, restore_); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    double delay_;
    bool restore_;
    Sprite* sprite_ = nullptr;  // the target, while running
    long shown_ = -1;
    RefPtr<Texture> originalTexture_;
    Rect originalRect_;
};

}  // namespace

namespace act {

A fadeIn(double t) { return made<Fade>(t, Fade::Kind::In, 255); }
A fadeOut(double t) { return made<Fade>(t, Fade::Kind::Out, 0); }
A fadeTo(double t, int opacity) { return made<Fade>(t, Fade::Kind::To, opacity); }
A blink(double t, int times) { return made<Blink>(t, times); }
A tintTo(double t, int r, int g, int b) {
    return made<TintTo>(t, Color3B{toByte(r), toByte(g), toByte(b)});
}
A progressTo(double t, float percentage) { return made<Progress>(t, false, 0.0f, percentage); }
A progressFromTo(double t, float from, float to) { return made<Progress>(t, true, from, to); }

A animate(const std::vector<SpriteFrame*>& frames, double delayPerFrame, bool restoreOriginal) {
    // Holds a reference to each frame, so the caller's list is needed only during this call. A
    // skipped null also shortens the animation by one delay.
    std::vector<RefPtr<SpriteFrame>> kept;
    for (SpriteFrame* f : frames) {
        if (f) kept.emplace_back(f);
        else log("animate: null frame skipped");
    }
    if (kept.empty()) log("animate: no frames");
    return made<Animate>(std::move(kept), delayPerFrame, restoreOriginal);
}

}  // namespace act
}  // namespace eng
