// Eases: run the inner action at a reshaped time fraction. The result is passed on unclamped
// (back-out overshoots 1); t = 0 and t = 1 map to exactly 0 and 1 so eased motions land exactly.
#include <cmath>
#include <numbers>

#include "engine/actions/actions.hpp"
#include "engine/actions/made.hpp"
#include "engine/base/log.hpp"

namespace eng {
namespace {

// Runs another action along a curve: Ease turns its own time fraction into a new one with shape()
// and updates the inner action with that. The factories at the end all go through ease(), which
// checks the arguments, and mirrored() picks the curve for a reversed ease. Back curves leave the
// range 0 to 1 and bounces run backwards in places, so an inner action has to accept fractions
// outside the range and out of order.
enum class Curve { SineIn, SineOut, SineInOut, BackIn, BackOut, BounceIn, BounceOut, In, Out, InOut };

// Scales how far the back curves swing past their ends; at 0 back-in would be plain t^3. With this
// value, back-in at t = 0.5 gives about -0.088.
constexpr double kOvershoot = 1.70158;

// Four parabolas with the same steepness. Each later branch shifts t to the middle of its arc,
// where the curve dips to 0.75, 0.9375 and 0.984375. Neighbours meet at 1: at t = 1 / 2.75 the
// first gives 1, and the second gives 0.25 + 0.75. Changing one constant alone would make a jump.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// Keeps the sign so an outer ease's negative fraction gives no NaN.
double power(double t, double r) { return t < 0 ? -std::pow(-t, r) : std::pow(t, r); }

// r matters only to In, Out and InOut.
double shape(Curve c, double t, double r) {
    using std::numbers::pi;
    switch (c) {
        case Curve::SineIn: return 1 - std::cos(t * pi / 2);
        case Curve::SineOut: return std::sin(t * pi / 2);
        case Curve::SineInOut: return -0.5 * (std::cos(pi * t) - 1);
        case Curve::BackIn: return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case Curve::BackOut: {
            double u = t - 1;
            return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
        }
        case Curve::BounceIn: return 1 - bounceOut(1 - t);
        case Curve::BounceOut: return bounceOut(t);
        case Curve::In: return power(t, r);
        case Curve::Out: return power(t, 1 / r);
        case Curve::InOut: {
            double u = 2 * t;
            // Both halves give 0.5 at u = 1, whatever the rate. With rate 2, t = 0.25 gives 0.125
            // and t = 0.75 gives 0.875.
            return u < 1 ? 0.5 * power(u, r) : 1 - 0.5 * power(2 - u, r);
        }
    }
    return t;
}

// The curve of the reversed action: each one's mirror (ease-in and ease-out swap rates as named).
Curve mirrored(Curve c) {
    switch (c) {
        case Curve::SineIn: return Curve::SineOut;
        case Curve::SineOut: return Curve::SineIn;
        case Curve::BackIn: return Curve::BackOut;
        case Curve::BackOut: return Curve::BackIn;
        case Curve::BounceIn: return Curve::BounceOut;
        case Curve::BounceOut: return Curve::BounceIn;
        case Curve::In: return Curve::Out;
        case Curve::Out: return Curve::In;
        // The in-out curves are symmetric about their middle, so each is its own mirror.
        default: return c;
    }
}

class Ease final : public FiniteAction {
public:
    Ease(FiniteAction* inner, Curve curve, double rate)
        : FiniteAction(inner->duration()), inner_(inner), curve_(curve), rate_(rate) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        inner_->start(target);
    }
    void stop() override {
        if (inner_->isRunning()) inner_->stop();
        FiniteAction::stop();
    }
    void update(double t) override {
        if (!running_) return;
        // Goes through update() with a fraction, not advanceTo() with seconds; a composite inside
        // turns it back into seconds itself. The exact test for 0 and 1 keeps rounding in the
        // curve out of the end states.
        inner_->update(t == 0 || t == 1 ? t : shape(curve_, t, rate_));
    }
    FiniteAction* reverse() const override { return made<Ease>(inner_->reverse(), mirrored(curve_), rate_); }
    FiniteAction* clone() const override { return made<Ease>(inner_->clone(), curve_, rate_); }

private:
    RefPtr<FiniteAction> inner_;
    Curve curve_;
    double rate_;
};

FiniteAction* ease(const char* name, FiniteAction* a, Curve c, double rate = 1) {
    if (!a) {
        log("%s: null action", name);
        return act::delay(0);
    }
    // Written as a negation so that NaN is caught as well, which rate <= 0 would let through. A
    // rate of 0 would make shape() divide by zero for ease-out.
    if (!(rate > 0)) {
        log("%s: rate %g is not positive; using 1", name, rate);
        rate = 1;
    }
    return made<Ease>(a, c, rate);
}

}  // namespace

namespace act {

A sineIn(A a) { return ease("sineIn", a, Curve::SineIn); }
A sineOut(A a) { return ease("sineOut", a, Curve::SineOut); }
A sineInOut(A a) { return ease("sineInOut", a, Curve::SineInOut); }
A backIn(A a) { return ease("backIn", a, Curve::BackIn); }
A backOut(A a) { return ease("backOut", a, Curve::BackOut); }
A bounceOut(A a) { return ease("bounceOut", a, Curve::BounceOut); }
A bounceIn(A a) { return ease("bounceIn", a, Curve::BounceIn); }
A easeIn(A a, float rate) { return ease("easeIn", a, Curve::In, rate); }
A easeOut(A a, float rate) { return ease("easeOut", a, Curve::Out, rate); }
A easeInOut(A a, float rate) { return ease("easeInOut", a, Curve::InOut, rate); }

A reverse(A action) {
    if (!action) {
        log("reverse: null action");
        return delay(0);
    }
    return action->reverse();
}

}  // namespace act
}  // namespace eng
