#include "hosts/headless/soak.hpp"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/global_var.hpp"
#include "engine/director/director.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/render/texture.hpp"
#include "engine/services/sound_player.hpp"
#include "engine/services/sound_recorder.hpp"
#include "engine/ui/table_view.hpp"
#include "hosts/headless/driver.hpp"
#include "hosts/headless/runner.hpp"
#include "hosts/headless/soak_counts.hpp"
#include "hosts/headless/stop_signal.hpp"
#include "scenes/scene_menu.hpp"
#include "songs/song_layer.hpp"

namespace headless {
namespace {

constexpr const char* kProgram = "singalong-soak";

const char* kSoakUsage =
    "usage: singalong-soak [options]\n"
    "  --rounds N         rounds after the warm-up round (default 5); a round walks every road\n"
    "  --render           draw on a headless GL context\n"
    "  --echo             write each road on standard error as it is walked\n"
    "  --trace FILE       the runner's trace (default: /dev/null)\n"
    "  --assets DIR       the asset root\n"
    "  --keep-host-calls  the recording host keeps every call it gets (for measuring it)\n"
    "  --plant-leak       keeps one node alive from round 1 on, to see the checks catch it\n";

constexpr int kFps = 60;
// The menu is looked at this many frames after it came in: the bus has stopped and the title's
// jingle has started, whichever road led there.
constexpr long kMenuSettleFrames = 6 * kFps;
// A road that has not reached its scene in this time has lost its way.
constexpr double kMaxWaitSeconds = 200;
// Every button's click: the dialogs play it after their closing's stop, so it rings on.
const std::string kButtonClick = "sfx/touch.mp3";

// Design points of buttons, from the scenes' layouts.
constexpr eng::Point kSettingsClose{857, 626};
constexpr eng::Point kExitClose{855, 685}, kExitReview{512, 335}, kExitLater{512, 250};
constexpr eng::Point kCollectionClose{962, 706};
constexpr eng::Point kBadge{80, 90};

eng::Point centreOf(const eng::Node* n) {
    return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
}

class Soak {
public:
    explicit Soak(const SoakOptions& o) : options_(o) {}

    int run() {
        if (!launch() || !startsAt("SceneSplash") || !reach("SceneMenu") || !settleInMenu()) return fail();
        // The warm-up: every song to its end screen, one after another by Next, and one round
        // of every road, so that every picture is cached before the counts are taken.
        if (!warmUp() || !round(0)) return fail();
        baseline_ = counts();
        baseTransitions_ = transitions_;
        std::printf("singalong-soak: baseline after the warm-up (%ld transitions): %s\n", transitions_,
                    baseline_->text().c_str());
        report(0);
        // Growth over the second half of the one long session. The sound recorder's record fills
        // up to its 10,000 calls in the first 3,800 transitions or so; after that, in a long
        // enough run, anything still growing shows here.
        const long halfway = options_.rounds / 2, lastInSession = options_.rounds - 1;
        Memory atHalfway, atLast;
        long transitionsAtHalfway = 0, transitionsAtLast = 0;
        for (long r = 1; r <= options_.rounds; ++r) {
            if (!round(r)) return fail();
            report(r);
            if (r == halfway) atHalfway = memoryNow(), transitionsAtHalfway = transitions_;
            if (r == lastInSession) atLast = memoryNow(), transitionsAtLast = transitions_;
        }
        std::printf("singalong-soak: %ld rounds, %ld transitions (%ld after the warm-up), %ld menu checks, every "
                    "count back at its baseline\n",
                    options_.rounds, transitions_, transitions_ - baseTransitions_, checks_);
        if (halfway >= 1 && lastInSession > halfway) {
            const double n = double(transitionsAtLast - transitionsAtHalfway);
            std::printf("singalong-soak: growth per transition from round %ld to %ld (%.0f transitions in one "
                        "session): rss %.1f bytes, heap %.1f bytes\n",
                        halfway, lastInSession, n, (atLast.rss - atHalfway.rss) / n, (atLast.heap - atHalfway.heap) / n);
        }
        runner_->finish();
        runner_.reset();
        return 0;
    }

private:
    // The soak's end at a broken count, a failed start or trace, or a stop signal; the last three
    // are said by the runner or need no words.
    int fail() {
        int status = 1;
        if (int signal = stopSignal())
            status = statusForSignal(signal);
        else if (!runner_)
            status = 2;
        else if (!runner_->traceFailed())
            std::fprintf(stderr, "singalong-soak: %s (after %ld transitions, at %.3f s on the clock)\n",
                         broken_.c_str(), transitions_, eng::Director::instance().time());
        if (runner_) runner_->finish();
        runner_.reset();
        return status;
    }
    // The run cannot go on: its trace failed, or a signal asked it to stop.
    bool halted() const { return stopSignal() != 0 || runner_->traceFailed(); }
    bool lost(const std::string& why) {
        if (broken_.empty()) broken_ = why;
        return false;
    }

    void report(long round) const {
        Memory m = memoryNow();
        std::printf("singalong-soak: round %ld: %ld transitions, rss %.3f MB, heap %.3f MB, sound recorder's record "
                    "%zu calls\n",
                    round, transitions_, m.rss / 1e6, m.heap / 1e6, sound_->calls().size());
        const auto& cache = eng::TextureCache::instance();
        const auto pictures = cache.stats();
        std::printf("singalong-soak: round %ld: pictures %zu held (%s decoded), %zu of them unused (%s of the %s "
                    "budget), %s of pixels in memory\n",
                    round, pictures.pictures, megabytes(pictures.bytes).c_str(), pictures.unused,
                    megabytes(pictures.unusedBytes).c_str(), megabytes(cache.unusedBudget()).c_str(),
                    megabytes(pictures.pixelBytes).c_str());
        std::fflush(stdout);
    }

    static std::string megabytes(std::size_t bytes) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f MiB", double(bytes) / double(1 << 20));
        return text;
    }

    // --- the app ---

    // A fresh app, as after the process was started again.
    bool launch() {
        layer_ = nullptr;
        arrived_ = nullptr;
        const bool first = !runner_;
        if (runner_) runner_->finish();
        runner_.reset();
        Options ro;
        ro.program = kProgram;
        ro.render = options_.render;
        ro.requireRender = options_.render;  // --render that cannot draw would test nothing it promises
        ro.trace = options_.trace;
        ro.appendTrace = !first;  // one trace for every launch
        ro.fps = kFps;
        ro.seeded = true;
        ro.seed = 1;
        ro.keepHostCalls = options_.keepHostCalls;
        ro.assets = options_.assets.empty() ? SINGALONG_ASSET_ROOT : options_.assets;
        runner_ = launchApp(ro, [this](eng::Scene*, eng::TransitionKind, float) { ++transitions_; });
        if (!runner_) return lost("the app did not start");  // said by the runner
        sound_ = dynamic_cast<eng::SoundRecorder*>(&eng::SoundPlayer::shared());
        if (!sound_) return lost("the runner's sound player is not a recorder");
        observe();
        return true;
    }

    eng::Node* runningLayer() const {
        eng::Scene* s = eng::Director::instance().runningScene();
        return s && !s->children().empty() ? s->children().front() : nullptr;
    }

    // Notes when a new layer has come in, and the frame it came in.
    void observe() {
        eng::Node* now = runningLayer();
        if (now != layer_.get()) {
            layer_ = now;
            if (options_.echo)
                std::fprintf(stderr, "  %.3f s: %s\n", eng::Director::instance().time(),
                             now ? now->className().c_str() : "no layer");
            enteredFrame_ = eng::Director::instance().frameCount();
        }
    }

    void exec(Op op, std::vector<double> numbers = {}, std::string text = {}) {
        Command c{op, 0, std::move(numbers), std::move(text)};
        runner_->execute(c);
        observe();
    }
    void frames(long n) {
        for (long i = 0; i < n && !runner_->ended() && !halted(); ++i) exec(Op::Frames, {1});
    }
    void seconds(double s) { frames(std::lround(s * kFps)); }
    void tap(eng::Point p) { exec(Op::Tap, {p.x, p.y}); }
    void back() { exec(Op::Back); }

    // Steps until a layer of the class, other than the one last arrived at, runs with no
    // transition over it (the step that asked for it may have brought it in already).
    bool reach(const std::string& cls) {
        auto& director = eng::Director::instance();
        const double until = director.time() + kMaxWaitSeconds;
        while (director.time() < until && !runner_->ended()) {
            if (halted()) return lost("halted");
            if (layer_ && layer_.get() != arrived_.get() && !director.isInTransition()) {
                arrived_ = layer_;
                if (layer_->className() == cls) return true;
                return lost("expected " + cls + ", came to " + layer_->className());
            }
            exec(Op::Frames, {1});
        }
        return lost("never came to " + cls + (runner_->ended() ? " (the app ended)" : ""));
    }

    bool startsAt(const std::string& cls) {
        arrived_ = layer_;
        if (layer_ && layer_->className() == cls) return true;
        return lost("the app did not start with " + cls);
    }

    // Steps until the test holds, within the wait limit.
    bool until(const std::function<bool()>& test, const std::string& what) {
        auto& director = eng::Director::instance();
        const double limit = director.time() + kMaxWaitSeconds;
        while (!test()) {
            if (halted()) return lost("halted");
            if (director.time() >= limit || runner_->ended()) return lost("never " + what);
            exec(Op::Frames, {1});
        }
        return true;
    }

    template <class T>
    T* layerAs() const {
        return dynamic_cast<T*>(layer_.get());
    }

    // --- counts ---

    LiveCounts counts() const { return liveCounts(*sound_, kButtonClick); }

    // The menu has run kMenuSettleFrames since it came in; from the warm-up on, the counts must
    // be those of the baseline.
    bool settleInMenu() {
        if (!layerAs<SceneMenu>()) return lost("not in the menu");
        frames(enteredFrame_ + kMenuSettleFrames - eng::Director::instance().frameCount());
        if (!baseline_) return true;
        ++checks_;
        const auto& cache = eng::TextureCache::instance();
        if (const auto pictures = cache.stats(); pictures.unusedBytes > cache.unusedBudget())
            return lost("after " + route_ + ", back in the menu: the texture cache keeps " + megabytes(pictures.unusedBytes) +
                        " of unused pictures, over its budget of " + megabytes(cache.unusedBudget()));
        LiveCounts now = counts();
        if (now == *baseline_) return true;
        return lost("after " + route_ + ", back in the menu: " + now.text() + "; baseline " + baseline_->text());
    }

    // --- roads ---

    bool road(const std::string& name, const std::function<bool()>& walk) {
        route_ = name;
        if (options_.echo) std::fprintf(stderr, "road: %s\n", name.c_str());
        return walk() && settleInMenu();
    }

    // From the menu: drags the picker until the song's cell is in view, then taps it.
    bool pickSong(int number) {
        auto* menu = layerAs<SceneMenu>();
        if (!menu) return lost("not in the menu");
        eng::TableView* table = menu->getSongTable();
        const unsigned idx = unsigned(number - 1);
        const eng::Rect view = table->worldViewRect();
        for (int attempt = 0; attempt < 8; ++attempt) {
            // Where the cell's middle is, laid out or not.
            const eng::Size cellSize = menu->cellSizeForTable(table);
            const eng::Point at = table->container()->convertToWorldSpace(
                table->offsetFromIndex(idx) + eng::Point(cellSize.width / 2, cellSize.height / 2));
            eng::TableViewCell* cell = table->cellAtIndex(idx);
            if (cell && at.x > view.origin.x + 40 && at.x < view.origin.x + view.size.width - 40) {
                tap(at);
                return reach(songClass(number));
            }
            // Towards the middle of the view, at most 300 points a drag.
            const float middle = view.origin.x + view.size.width / 2, y = view.origin.y + 40;
            const float dx = std::max(-300.0f, std::min(300.0f, middle - at.x));
            exec(Op::Drag, {middle - dx / 2, y, middle + dx / 2, y, 0.3});
            frames(2);
        }
        return lost("the picker never showed song " + std::to_string(number));
    }

    static std::string songClass(int number) { return songInfo(number).className; }

    // In a song: waits for its end screen, then taps Replay or Next.
    bool endScreen(eng::MenuItemImage* (SongLayer::*button)() const) {
        auto* song = layerAs<SongLayer>();
        if (!song) return lost("not in a song");
        if (!until([song] { return song->getButtonReplay()->isEnabled() && song->getButtonNext()->isEnabled(); },
                   "saw the end screen of " + song->className()))
            return false;
        tap(centreOf((song->*button)()));
        return true;
    }

    bool home() {
        auto* song = layerAs<SongLayer>();
        if (!song) return lost("not in a song");
        tap(centreOf(song->getButtonHome()));
        return reach("SceneMenu");
    }

    bool warmUp() {
        return road("the warm-up: every song to its end screen by Next", [this] {
            if (!pickSong(1)) return false;
            for (int n = 1; n <= 10; ++n)
                if (!endScreen(&SongLayer::getButtonNext) || !reach(songClass(n % 10 + 1))) return false;
            return home();
        });
    }

    bool round(long r) {
        auto menu = [this] { return layerAs<SceneMenu>(); };
        if (r == 1 && options_.plantLeak) planted_ = eng::Node::create();  // alive until the soak ends
        const bool ok =
            road("settings and Close", [&] {
                tap(centreOf(menu()->getButtonSetting()));
                if (!reach("SceneMenuSetting")) return false;
                seconds(2);
                tap(kSettingsClose);
                return reach("SceneMenu");
            }) &&
            road("settings and the back key", [&] {
                tap(centreOf(menu()->getButtonSetting()));
                if (!reach("SceneMenuSetting")) return false;
                seconds(1);
                back();
                return reach("SceneMenu");
            }) &&
            road("the exit dialog, Review and Close", [&] {
                back();
                if (!reach("SceneMenuExit")) return false;
                seconds(2);
                tap(kExitReview);
                seconds(0.5);
                tap(kExitClose);
                return reach("SceneMenu");
            }) &&
            road("the exit dialog and the back key", [&] {
                back();
                if (!reach("SceneMenuExit")) return false;
                seconds(1);
                back();
                return reach("SceneMenu");
            }) &&
            road("the collection and Close", [&] {
                tap(kBadge);
                if (!reach("SceneCollection")) return false;
                seconds(1);
                tap(kCollectionClose);
                return reach("SceneMenu");
            }) &&
            road("the collection and the back key", [&] {
                tap(kBadge);
                if (!reach("SceneCollection")) return false;
                seconds(1);
                back();
                return reach("SceneMenu");
            }) &&
            road("the loading scene", [&] {
                exec(Op::Open, {}, "SceneLoading");  // nothing in the app leads there: a tool's jump
                return reach("SceneLoading") && reach("SceneMenu");
            }) &&
            songsByHome() && endScreens(r) &&
            // Once at each end of the soak, so that the rounds between are one long session.
            ((r != 0 && r != options_.rounds) ||
             road("the exit dialog's Later, and the app started again", [&] {
                back();
                if (!reach("SceneMenuExit")) return false;
                seconds(2);
                tap(kExitLater);
                if (!until([this] { return runner_->ended(); }, "ended after Later")) return false;
                ++transitions_;  // out of the app and in again
                return launch() && startsAt("SceneSplash") && reach("SceneMenu");
            }));
        return ok;
    }

    // Every song from the picker, and home again: by the Home button or the back key in turn.
    bool songsByHome() {
        for (int n = 1; n <= 10; ++n) {
            const bool byKey = n % 2 == 0;
            const std::string name = "the picker to " + songClass(n) + (byKey ? " and the back key" : " and Home");
            if (!road(name, [&] {
                    if (!pickSong(n)) return false;
                    seconds(1.5);
                    if (!byKey) return home();
                    back();
                    return reach("SceneMenu");
                }))
                return false;
        }
        return true;
    }

    // One song a round (in turn) to its end screen, Replay, its end again, Next, and Home from
    // the next song's end screen.
    bool endScreens(long r) {
        const int n = int((r + 9) % 10) + 1;  // the warm-up's round 0 takes song 10
        return road(songClass(n) + "'s Replay, Next and Home on the end screen", [&] {
            if (!pickSong(n) || !endScreen(&SongLayer::getButtonReplay) || !reach(songClass(n))) return false;
            if (!endScreen(&SongLayer::getButtonNext) || !reach(songClass(n % 10 + 1))) return false;
            auto* song = layerAs<SongLayer>();
            if (!until([song] { return song->getButtonReplay()->isEnabled(); }, "saw the end screen")) return false;
            return home();
        });
    }

    SoakOptions options_;
    std::unique_ptr<Runner> runner_;
    eng::SoundRecorder* sound_ = nullptr;
    // Held, so that a new layer at the same address is still new.
    eng::RefPtr<eng::Node> layer_;    // the running scene's layer
    eng::RefPtr<eng::Node> arrived_;  // the layer the road last reached
    eng::RefPtr<eng::Node> planted_;  // --plant-leak's node
    long enteredFrame_ = 0;
    std::optional<LiveCounts> baseline_;
    long transitions_ = 0, baseTransitions_ = 0, checks_ = 0;
    std::string route_ = "the start", broken_;
};

}  // namespace

int parseSoakOptions(int argc, char** argv, SoakOptions& o, bool& done) {
    OptionReader in(kProgram, argc, argv);
    while (const char* option = in.next()) {
        const std::string a = option;
        long n = 0;
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            std::fputs(kSoakUsage, stdout);
            done = true;
            return 0;
        } else if (a == "--rounds") {
            if (in.integer(0, n)) o.rounds = n;
        } else if (a == "--render") {
            o.render = true;
        } else if (a == "--echo") {
            o.echo = true;
        } else if (a == "--keep-host-calls") {
            o.keepHostCalls = true;
        } else if (a == "--plant-leak") {
            o.plantLeak = true;
        } else if (a == "--trace") {
            if (in.value(v)) o.trace = v;
        } else if (a == "--assets") {
            if (in.value(v)) o.assets = v;
        } else {
            in.unknown();
        }
        if (in.status() != 0) return in.status();
    }
    return 0;
}

int runSoak(const SoakOptions& options) { return Soak(options).run(); }

}  // namespace headless
