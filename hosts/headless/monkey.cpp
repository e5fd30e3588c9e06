/*
 * Plays random input into the app through a headless Runner and checks after each event that
 * nothing has outlived the scene or node it belonged to. run() launches the app, then loops:
 * step() draws an event by weight and plays it with exec(), and check() looks at the engine's
 * registries and the sounds still playing. When the app exits, it is launched again and the run
 * goes on. Events come from one seeded generator, while an optional second thread reports banner
 * states at moments that no seed fixes. The first broken check ends the run with the seed and the
 * event number.
 */
#include "hosts/headless/monkey.hpp"

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include "core/global_var.hpp"
#include "core/host_callbacks.hpp"
#include "engine/actions/action_manager.hpp"
#include "engine/actions/actions.hpp"
#include "engine/base/ref.hpp"
#include "engine/director/director.hpp"
#include "engine/director/scheduler.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/services/sound_player.hpp"
#include "engine/services/sound_recorder.hpp"
#include "engine/ui/menu.hpp"
#include "hosts/headless/driver.hpp"
#include "hosts/headless/runner.hpp"
#include "hosts/headless/scene_registry.hpp"
#include "hosts/headless/stop_signal.hpp"
#include "songs/song_layer.hpp"

namespace headless {
namespace {

constexpr const char* kProgram = "singalong-monkey";

// Every button's click: a press may ring on over the fade into the next scene.
const std::string kButtonClick = "sfx/touch.mp3";

const char* kMonkeyUsage =
    "usage: singalong-monkey [options]\n"
    "  --seed N       seeds the events and the app's random stream (default 1)\n"
    "  --events N     how many events to run (default 20000)\n"
    "  --no-thread    no banner callbacks from a second thread (an exact replay of a seed)\n"
    "  --render       draw on a headless GL context (context losses then recreate it)\n"
    "  --echo         write each event on standard error as it runs\n"
    "  --plant-orphan N  at event N, take a node with a running action out of the tree, to see\n"
    "                 the checks catch it\n"
    "  --trace FILE   the runner's trace (default: none)\n"
    "  --assets DIR   the asset root\n";

std::string describe(const eng::Node* n) {
    std::string d = n->className();
    if (auto* s = dynamic_cast<const eng::Sprite*>(n)) d += " " + s->picturePath();
    return d;
}

// What a child does next, with how often.
enum class Event { TapButton, TapAnywhere, Drag, Back, Frames, LongWait, Pause, ContextLost, Jump, Flood, Hold };
// A weight is a share of the sum of the table. The weights now add up to 100, so each one reads as
// a percentage, but nothing depends on that sum.
struct Weighted {
    Event event;
    int weight;
};
// clang-format off
constexpr Weighted kEvents[] = {
    {Event::TapButton, 30},
    {Event::TapAnywhere, 14},
    {Event::Drag, 8},
    {Event::Back, 7},
    {Event::Frames, 18},
    {Event::LongWait, 7},
    {Event::Pause, 3},
    {Event::ContextLost, 2},
    {Event::Jump, 6},
    {Event::Flood, 1},
    {Event::Hold, 4},
};
// clang-format on

class Monkey {
public:
    // The sum is taken from the table, so a row can be added or changed without touching anything
    // else.
    explicit Monkey(const MonkeyOptions& o) : options_(o), rng_(static_cast<std::uint64_t>(o.seed)) {
        for (const Weighted& w : kEvents) totalWeight_ += w.weight;
    }

    // Returns 0 when every event passed, 1 for a broken check or a failed trace, 2 when the app
    // cannot be launched, or the status that belongs to a stop signal.
    int run() {
        if (!launch()) return 2;
        std::atomic<bool> stop{false};
        std::thread host;
        // The thread uses `stop` by reference, so every way out of the loop leads to the join
        // below before `stop` goes out of scope.
        if (options_.hostThread) host = std::thread([&stop, seed = options_.seed] { hostCallbacks(stop, seed); });

        int status = 0;
        for (long i = 0; i < options_.events; ++i) {
            if (runner_->ended()) {  // the child left through the exit dialog: start the app again
                // Counted before launch(), which uses the number for the seed and to decide
                // whether to append to the trace.
                ++launches_;
                if (!launch()) {
                    status = 2;
                    break;
                }
            }
            // The planted orphan takes the place of the random event with that number, so that
            // event draws nothing from the generator unless plantOrphan() falls back to step().
            const std::string what = i == options_.plantOrphanAt ? plantOrphan() : step();
            if (options_.echo) std::fprintf(stderr, "event %ld: %s\n", i, what.c_str());
            // Signals are looked at between events, so an event under way is played to its end
            // first.
            if (int signal = stopSignal()) {  // Ctrl-C or SIGTERM: end here, cleanly
                status = statusForSignal(signal);
                break;
            }
            if (runner_->traceFailed()) {  // said by the runner; a run without its trace proves nothing
                status = 1;
                break;
            }
            if (std::string broken = check(); !broken.empty()) {
                std::fprintf(stderr, "singalong-monkey: seed %ld: event %ld (%s): %s\n", options_.seed, i, what.c_str(),
                             broken.c_str());
                status = 1;
                break;
            }
            // Reached only by an event that passed its checks, so the one that ends a run is not
            // in the count.
            ++done_;
            // Frames are added up as differences because a new launch may start the director's
            // count elsewhere; launch() takes a new starting value for it.
            frames_ += eng::Director::instance().frameCount() - framesBefore_;
            framesBefore_ = eng::Director::instance().frameCount();
        }
        // The callback thread is stopped and joined before the runner finishes, so no callback
        // arrives while the app is being taken down.
        stop = true;
        if (host.joinable()) host.join();
        // There is no runner here if a later launch failed.
        if (runner_) runner_->finish();
        if (status == 0)
            std::printf("singalong-monkey: seed %ld: %ld events, %ld frames, %ld launches, %zu scene classes seen, "
                        "every check held\n",
                        options_.seed, done_, frames_, launches_, seen_.size());
        // `current_` holds a reference to a node of the app, so it is let go before the runner is
        // destroyed.
        current_ = nullptr;
        runner_.reset();
        return status;
    }

private:
    // A fresh app, as after the process was started again.
    bool launch() {
        current_ = nullptr;
        closedSong_ = nullptr;
        if (runner_) runner_->finish();
        runner_.reset();
        Options ro;
        ro.program = kProgram;
        ro.render = options_.render;
        ro.requireRender = options_.render;  // --render that cannot draw would test nothing it promises
        ro.trace = options_.trace;
        // The first launch has number 1 and starts the trace afresh; later ones add to it.
        ro.appendTrace = launches_ > 1;  // one trace for every launch
        ro.seeded = true;
        // With --seed 5 the first launch gets 6 and the next 7: each has a random stream of its
        // own, yet the whole run can be repeated.
        ro.seed = options_.seed + launches_;
        ro.assets = options_.assets.empty() ? SINGALONG_ASSET_ROOT : options_.assets;
        // Notes when a scene last asked to be replaced. afterClosing() needs that time to tell the
        // old scene's effects from those started after the request.
        runner_ = launchApp(ro, [this](eng::Scene*, eng::TransitionKind, float) {
            lastRequest_ = eng::Director::instance().time();
        });
        if (!runner_) return false;
        if (scenes_.empty()) scenes_ = sceneClassNames();
        framesBefore_ = eng::Director::instance().frameCount();
        // Null when the shared player is not a recorder, and afterClosing() then has nothing to
        // check.
        sound_ = dynamic_cast<eng::SoundRecorder*>(&eng::SoundPlayer::shared());
        return true;
    }

    // The host's UI thread: banner state reports at random moments.
    static void hostCallbacks(std::atomic<bool>& stop, long seed) {
        // A generator of its own: sharing `rng_` would be a data race, and the thread's draws
        // would change which events come next.
        std::mt19937 rng(static_cast<std::uint32_t>(seed) ^ 0x5eedu);
        while (!stop) {
            if (rng() % 2)
                Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsLoaded(nullptr, nullptr);
            else
                Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(nullptr, nullptr);
            // Waits from 0 to 1999 microseconds, so reports come at any point of a frame.
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 2000));
        }
    }

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    // Gives 0 to n - 1, both included, so n must be at least 1.
    long pick(long n) { return std::uniform_int_distribution<long>(0, n - 1)(rng_); }

    Event nextEvent() {
        // Walks the table, taking off each weight it passes. A draw of 35 is not below 30, so
        // TapButton is passed and 5 is left; that is below 14 and gives TapAnywhere.
        long r = pick(totalWeight_);
        for (const Weighted& w : kEvents) {
            if (r < w.weight) return w.event;
            r -= w.weight;
        }
        // The draw is below the sum of the weights, so the loop has always returned by now.
        return Event::Frames;
    }

    // Where the enabled buttons of the running scene are, in design points.
    std::vector<eng::Point> buttons() const {
        std::vector<eng::Point> out;
        std::vector<const eng::Node*> stack;
        if (eng::Scene* s = eng::Director::instance().runningScene()) stack.push_back(s);
        while (!stack.empty()) {
            const eng::Node* n = stack.back();
            stack.pop_back();
            // An invisible node hides everything below it, so its children are not visited.
            if (!n->isVisible()) continue;
            if (auto* item = dynamic_cast<const eng::MenuItemImage*>(n)) {
                // The point is the middle of the item, worked out in its own space and then
                // converted. Disabled buttons are left out, and the children of an item are never
                // searched.
                if (item->isEnabled()) out.push_back(item->convertToWorldSpace({item->contentSize().width / 2,
                                                                                 item->contentSize().height / 2}));
                continue;
            }
            for (const eng::Node* c : n->children()) stack.push_back(c);
        }
        return out;
    }

    // Goes through the same execute() as a script's commands; the line number is 0 because no
    // script line stands behind it.
    int exec(Op op, std::vector<double> numbers = {}, std::string text = {}) {
        Command c{op, 0, std::move(numbers), std::move(text)};
        return runner_->execute(c);
    }

    // Plays one random event and returns its description, which --echo prints and a failure
    // message quotes.
    std::string step() {
        char what[160];
        switch (nextEvent()) {
            case Event::TapButton: {
                auto points = buttons();
                // With no button to tap another event is drawn. This comes to an end because the
                // other events, 70 of 100 by weight, need no button.
                if (points.empty()) return step();
                eng::Point p = points[std::size_t(pick(long(points.size())))];
                std::snprintf(what, sizeof what, "tap button %.0f %.0f", p.x, p.y);
                exec(Op::Tap, {p.x, p.y});
                // Runs 1 to 20 frames, so that the next event may come in the middle of whatever
                // the tap started.
                exec(Op::Frames, {double(1 + pick(20))});
                break;
            }
            case Event::TapAnywhere: {
                // The range goes 20 points past each edge of the 1024 by 768 design area, so some
                // taps fall outside it.
                double x = uniform(-20, 1044), y = uniform(-20, 788);
                std::snprintf(what, sizeof what, "tap %.0f %.0f", x, y);
                exec(Op::Tap, {x, y});
                break;
            }
            case Event::Drag: {
                double x1 = uniform(0, 1024), y1 = uniform(0, 768), x2 = uniform(0, 1024), y2 = uniform(0, 768);
                double s = uniform(0.05, 0.6);
                std::snprintf(what, sizeof what, "drag %.0f %.0f %.0f %.0f %.2f", x1, y1, x2, y2, s);
                exec(Op::Drag, {x1, y1, x2, y2, s});
                break;
            }
            case Event::Back:
                std::snprintf(what, sizeof what, "back");
                exec(Op::Back);
                exec(Op::Frames, {double(1 + pick(3))});
                break;
            case Event::Frames: {
                long n = 1 + pick(40);
                std::snprintf(what, sizeof what, "frames %ld", n);
                exec(Op::Frames, {double(n)});
                break;
            }
            case Event::LongWait: {
                // The seconds are those of the runner's simulated clock.
                double s = uniform(2, 25);
                std::snprintf(what, sizeof what, "wait %.1f", s);
                exec(Op::Wait, {s});
                break;
            }
            case Event::Pause:
                std::snprintf(what, sizeof what, "background, foreground");
                exec(Op::Background);
                // From 0 to 29 frames pass in the background, so an immediate return is tried as
                // well.
                exec(Op::Frames, {double(pick(30))});
                exec(Op::Foreground);
                exec(Op::Frames, {1});
                break;
            case Event::ContextLost:
                std::snprintf(what, sizeof what, "context-lost");
                exec(Op::ContextLost);
                exec(Op::Frames, {1});
                break;
            case Event::Jump: {
                const std::string& cls = scenes_[std::size_t(pick(long(scenes_.size())))];
                std::snprintf(what, sizeof what, "open %s", cls.c_str());
                exec(Op::Open, {}, cls);
                // check() runs after this event and clears the flag once it sees the new layer,
                // skipping afterClosing() for that one change.
                jumped_ = true;  // a tool's jump: the old scene had no closing of its own
                exec(Op::Frames, {1});
                break;
            }
            case Event::Flood: {
                std::snprintf(what, sizeof what, "flood of 60 touches");
                // 30 presses and 30 releases are sent with no Frames command in between; only then
                // do two frames run.
                for (int i = 0; i < 30; ++i) {
                    double x = uniform(0, 1024), y = uniform(0, 768);
                    exec(Op::Down, {x, y});
                    exec(Op::Up, {x, y});
                }
                exec(Op::Frames, {2});
                break;
            }
            case Event::Hold: {
                double x = uniform(0, 1024), y = uniform(0, 768);
                std::snprintf(what, sizeof what, "down %.0f %.0f, frames, up", x, y);
                exec(Op::Down, {x, y});
                exec(Op::Frames, {double(1 + pick(30))});
                // The finger moves to a new place in one jump and is then lifted at the point
                // where it went down. The values in braces are drawn from left to right, so their
                // order is fixed.
                exec(Op::Move, {uniform(0, 1024), uniform(0, 768)});
                exec(Op::Frames, {1});
                exec(Op::Up, {x, y});
                exec(Op::Frames, {1});
                break;
            }
        }
        return what;
    }

    // A node taken out of the tree with its action still running: what the checks are for.
    std::string plantOrphan() {
        eng::Scene* running = eng::Director::instance().runningScene();
        // With no layer to plant in, an ordinary event is played instead.
        if (!running || running->children().empty()) return step();
        eng::Node* layer = running->children().front();
        eng::Node* orphan = eng::Node::create();
        layer->addChild(orphan);
        // The action never finishes by itself, so it is sure to be still there when check() runs.
        orphan->runAction(eng::act::forever(eng::act::rotateBy(1, 90)));
        // `false` asks for no cleanup, which leaves the action registered for a node outside the
        // tree.
        orphan->removeFromParentAndCleanup(false);
        return "a planted orphan";
    }

    // Returns an empty string when all is well, else what is wrong. The registries are checked
    // after every event; the comparison of scenes waits until no transition is running.
    std::string check() {
        auto& director = eng::Director::instance();
        if (runner_->ended()) return {};  // the app has exited; it starts again next event
        eng::Scene* running = director.runningScene();
        if (!running) return "no running scene";
        if (!running->isRunning()) return "the running scene is not running";

        std::string broken;
        // Makes the visitor for one registry. It writes into `broken` by reference, and as
        // forEachTarget() goes on to further nodes, the first finding is kept and later ones are
        // passed over. An entry without a node is skipped.
        auto mustRun = [&broken](const char* what) {
            return [&broken, what](const eng::Node* n) {
                if (!broken.empty()) return;
                if (!n) return;
                if (!n->isRunning()) broken = std::string(what) + " on a node that has left the tree: " + describe(n);
            };
        };
        eng::ActionManager::instance().forEachTarget(mustRun("an action"));
        if (broken.empty()) eng::Scheduler::instance().forEachTarget(mustRun("a timer"));
        if (broken.empty()) eng::TouchDispatcher::instance().forEachOwner(mustRun("a touch handler"));
        if (broken.empty()) eng::BackKeyDispatcher::instance().forEachOwner(mustRun("a back-key handler"));
        if (!broken.empty()) return broken;

        // `current_` is left alone during a transition, so the change of layer is judged by the
        // first check after it.
        if (director.isInTransition()) return {};
        eng::Node* layer = running->children().empty() ? nullptr : running->children().front();
        if (layer) seen_.insert(layer->className());
        if (layer != current_.get()) {
            // afterClosing() reads `current_`, `currentSince_` and `closedSong_` while they still
            // describe the old layer, so it must come before they are overwritten below.
            if (!jumped_) broken = afterClosing();
            jumped_ = false;
            current_ = layer;
            currentSince_ = director.time();
            closedSong_ = dynamic_cast<SongLayer*>(layer) ? dynamic_cast<SongLayer*>(layer)->song().music : nullptr;
        }
        return broken;
    }

    // The scene that just closed left nothing of its own sounding: not a song's music, and no
    // effect that was playing before it asked to be replaced.
    std::string afterClosing() {
        // `current_` is null for the first layer after a launch, when no scene has closed yet.
        if (!sound_ || !current_) return {};
        // The rfind() from position 0 tests whether the playing name begins with the song's music,
        // so a longer name with that beginning counts too.
        if (closedSong_ && sound_->musicState() == eng::MusicState::Playing &&
            sound_->musicName().rfind(closedSong_, 0) == 0)
            return "the closed song's music still plays: " + sound_->musicName();
        // An instance still playing was started by the closed scene when more are audible than
        // were started after its request or before it became current (a tool's jump may leave a
        // sound of an earlier scene running).
        const double now = eng::Director::instance().time();
        std::map<std::string, int> playing, allowed;
        for (const std::string& e : sound_->playingEffects()) ++playing[e];
        for (const eng::SoundCall& c : sound_->calls()) {
            if (c.ev != "effect" || c.op != "play" || !playing.count(c.name)) continue;
            // Take a track of 8 seconds, now = 20 and a closed scene that became current at 15. A
            // play at 13 is from before that scene and may still sound, as 13 is not below 12. One
            // at 16 is the closed scene's own and is allowed only if the request came no later
            // than 16.
            const bool before = c.time < currentSince_ && c.time >= now - sound_->trackLength(c.name) - 1e-9;
            if (c.time >= lastRequest_ || before) ++allowed[c.name];
        }
        // Instances are counted by name: two playing with one allowed is a failure. A name with no
        // allowed start reads as 0 from the map.
        for (const auto& [name, n] : playing)
            if (n > allowed[name] && name != kButtonClick) return "an effect of the closed scene still plays: " + name;
        return {};
    }

    MonkeyOptions options_;
    std::mt19937_64 rng_;
    long totalWeight_ = 0;
    std::unique_ptr<Runner> runner_;
    eng::SoundRecorder* sound_ = nullptr;
    std::vector<std::string> scenes_;
    std::set<std::string> seen_;
    eng::RefPtr<eng::Node> current_;  // held, so a new layer at the same address is still new
    // Holds the music of the layer in `current_`, or null if that is no song. It describes a
    // closed song only at the moment the layer changes.
    const char* closedSong_ = nullptr;
    bool jumped_ = false;
    // Both are times of the director's clock, in seconds, comparable with the times of the
    // recorded sound calls.
    double lastRequest_ = -1, currentSince_ = 0;
    // `launches_` starts at 1 to stand for the launch at the top of run(), which does not count
    // itself.
    long done_ = 0, frames_ = 0, framesBefore_ = 0, launches_ = 1;
};

}  // namespace

int parseMonkeyOptions(int argc, char** argv, MonkeyOptions& o, bool& done) {
    OptionReader in(kProgram, argc, argv);
    while (const char* option = in.next()) {
        const std::string a = option;
        long n = 0;
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            std::fputs(kMonkeyUsage, stdout);
            done = true;
            return 0;
        } else if (a == "--no-thread") {
            o.hostThread = false;
        } else if (a == "--echo") {
            o.echo = true;
        } else if (a == "--render") {
            o.render = true;
        } else if (a == "--seed") {
            // The lowest long is the limit, so negative seeds are accepted, unlike the event
            // numbers below, which start at 0.
            if (in.integer(LONG_MIN, n)) o.seed = n;
        } else if (a == "--plant-orphan") {
            if (in.integer(0, n)) o.plantOrphanAt = n;
        } else if (a == "--events") {
            if (in.integer(0, n)) o.events = n;
        } else if (a == "--trace") {
            if (in.value(v)) o.trace = v;
        } else if (a == "--assets") {
            if (in.value(v)) o.assets = v;
        } else {
            in.unknown();
        }
        // Checked after every option, so the first bad one ends the parse and later ones are not
        // read.
        if (in.status() != 0) return in.status();
    }
    return 0;
}

int runMonkey(const MonkeyOptions& options) {
    // Printed and flushed before anything runs, so the seed is known even if the process crashes
    // halfway.
    std::printf("singalong-monkey: seed %ld, %ld events\n", options.seed, options.events);
    std::fflush(stdout);
    return Monkey(options).run();
}

}  // namespace headless
