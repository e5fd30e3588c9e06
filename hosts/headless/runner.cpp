#include "hosts/headless/runner.hpp"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/app_entry.hpp"
#include "core/host.hpp"
#include "core/host_callbacks.hpp"
#include "core/recording_host.hpp"
#include "engine/base/log.hpp"
#include "engine/base/option_reader.hpp"
#include "engine/base/random.hpp"
#include "engine/base/terminal_text.hpp"
#include "engine/base/write_file.hpp"
#include "engine/director/director.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/platform/gl/gl_renderer.hpp"
#include "engine/platform/gl/headless_context.hpp"
#include "engine/render/gl_view.hpp"
#include "engine/render/texture.hpp"
#include "engine/services/asset_root.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/services/sound_player.hpp"
#include "engine/services/sound_recorder.hpp"
#include "hosts/headless/dump.hpp"
#include "hosts/headless/json.hpp"
#include "hosts/headless/scene_registry.hpp"
#include "hosts/headless/stop_signal.hpp"
#include "hosts/headless/trace.hpp"

#ifndef SINGALONG_ASSET_ROOT
#define SINGALONG_ASSET_ROOT "assets"
#endif

namespace headless {
using eng::forTerminal;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kTouchId = 1;
// Option limits: far past any real run, and inside what a long holds exactly.
constexpr double kMaxSeconds = 1e9;
constexpr double kMaxSeed = 9e15;

const char* kUsage =
    "usage: singalong-headless [options]\n"
    "  --script FILE    commands, one a line ('-' for standard input); without it the app plays\n"
    "                   for --seconds and a screenshot is written every second into --shots\n"
    "  --seconds S      how long to play without a script (default 12)\n"
    "  --fps N          simulated frames per second (default 60)\n"
    "  --trace FILE     JSON lines of scene changes, sounds, host calls, logs, missing assets\n"
    "  --shots DIR      the folder for screenshots, a script's shot FILE too (default: the current one)\n"
    "  --assets DIR     the asset root (default: the repository's assets/)\n"
    "  --settings FILE  the settings file (default: one in a private temporary folder, removed after)\n"
    "  --seed N         seeds the shared random stream\n"
    "  --no-render      no GL at all: shots are skipped (without it, a shot with no GL context fails)\n"
    "script commands: wait S, frames N, tap X Y, down X Y, move X Y, up X Y, drag X1 Y1 X2 Y2 S,\n"
    "  back, background, foreground, context-lost, banner-loaded, banner-failed, open CLASS,\n"
    "  dump FILE, shot FILE, quit   (coordinates in design points, 1024 x 768, origin bottom left;\n"
    "  dump FILE is relative to the current folder, shot FILE to --shots)\n";

bool number(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return *s && end && *end == '\0' && std::isfinite(out);
}

// Why `dir` cannot take a screenshot, or empty when it can: a file is made in it and removed.
std::string unwritableFolder(const std::string& dir) {
    std::string probe = (std::filesystem::path(dir) / ".singalong-probe-XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

std::string hostArgJson(const HostArg& a) {
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) return jsonNumber(*f, 6);
    return jsonString(std::get<std::string>(a));
}

long framesFor(double seconds, int fps) { return std::lround(seconds * fps); }

// The frames a command runs (at most: the app may end first); the one count that both running it
// and the progress line's plan take.
long commandFrames(const Command& c, int fps) {
    switch (c.op) {
        case Op::Wait: return framesFor(c.numbers[0], fps);
        case Op::Frames: return long(c.numbers[0]);
        case Op::Tap: return 1;
        case Op::Drag: return std::max(1L, framesFor(c.numbers[4], fps));
        default: return 0;
    }
}

// The simulated seconds a script's commands take.
double scriptSeconds(const std::vector<Command>& commands, int fps) {
    double frames = 0;
    for (const Command& c : commands) frames += double(commandFrames(c, fps));
    return frames / fps;
}

// A run's progress on a terminal once it has taken a few seconds: the simulated time and the
// scene, on one line of standard error that each update rewrites and clear() wipes.
class Progress {
public:
    void start(double plannedSeconds, double delaySeconds) {
        on_ = isatty(STDERR_FILENO);
        planned_ = plannedSeconds;
        next_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
    }
    void update() {
        if (!on_ || Clock::now() < next_) return;
        next_ = Clock::now() + std::chrono::milliseconds(250);
        const eng::Director& director = eng::Director::instance();
        std::fprintf(stderr, "\rsingalong-headless: %.1f s of %.1f s simulated, %s\033[K", director.time(), planned_,
                     sceneLayerName(director.runningScene()).c_str());
        shown_ = true;
    }
    void clear() {
        if (shown_) std::fputs("\r\033[K", stderr);
        shown_ = false;
    }
    void stop() {
        clear();
        on_ = false;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool on_ = false, shown_ = false;
    double planned_ = 0;
    Clock::time_point next_;
};

}  // namespace

int parseOptions(int argc, char** argv, Options& o, bool& done) {
    o.assets = SINGALONG_ASSET_ROOT;
    eng::OptionReader in("singalong-headless", argc, argv);
    while (const char* option = in.next()) {
        const std::string a = option;
        const char* v = nullptr;
        double n = 0;
        // The value as a number within [lo, hi] (whole when `whole`), or false, having said so.
        auto numeric = [&](double lo, double hi, bool whole, const char* range) {
            if (!in.value(v)) return false;
            const std::string quoted = "\"" + eng::excerpt(v) + "\"";
            if (!number(v, n)) return in.bad(quoted + " is not a number");
            if (n < lo || n > hi || (whole && n != std::floor(n))) return in.bad(quoted + " is not " + range);
            return true;
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::string line = "scene classes for open:";
            for (const std::string& name : sceneClassNames()) {
                if (line.size() + 1 + name.size() > 96) {
                    std::puts(line.c_str());
                    line = " ";
                }
                line += " " + name;
            }
            std::puts(line.c_str());
            done = true;
            return 0;
        } else if (a == "--no-render") {
            o.render = false;
        } else if (a == "--script") {
            if (in.value(v)) o.script = v;
        } else if (a == "--seconds") {
            if (numeric(0, kMaxSeconds, false, "from 0 to 1e9 seconds")) o.seconds = n;
        } else if (a == "--fps") {
            if (numeric(1, 1000, true, "a whole number from 1 to 1000")) o.fps = int(n);
        } else if (a == "--trace") {
            if (in.value(v)) o.trace = v;
        } else if (a == "--shots") {
            if (in.value(v)) o.shots = v, o.shotsGiven = true;
        } else if (a == "--assets") {
            if (in.value(v)) o.assets = v;
        } else if (a == "--settings") {
            if (in.value(v)) o.settings = v;
        } else if (a == "--seed") {
            if (numeric(-kMaxSeed, kMaxSeed, true, "a whole number from -9e15 to 9e15"))
                o.seeded = true, o.seed = long(n);
        } else {
            in.unknown();
        }
        if (in.status() != 0) return in.status();
    }
    return 0;
}

struct Runner::Impl {
    Options options;
    Trace trace{[] { return eng::Director::instance().time(); }};
    eng::SoundRecorder sound;  // on the director's clock
    RecordingHost host;
    std::unique_ptr<eng::HeadlessContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;
    std::string tempSettingsDir;  // a private folder for the run's own settings file
    eng::LogSink previousLog;
    bool touching = false;
    // A script or a timed play draws on GL only the frames that a shot shows: the others go to
    // `idle`, which walks the tree as a drawing does (the tree's own bookkeeping stays the same)
    // and draws nothing. The drivers' commands (monkey, soak) draw every frame.
    bool drawOnDemand = false;
    eng::NullRenderer idle;
    bool undrawn = false;   // the GL picture is not the last frame's: it went to `idle`, or the context is new
    std::string noContext;  // why there is no GL context, when rendering was asked for and there is none
    Progress progress;

    double dt() const { return 1.0 / options.fps; }
    bool ended() const { return eng::Director::instance().hasEnded(); }

    void frame() {
        if (ended()) return;
        eng::Director& director = eng::Director::instance();
        bool toIdle = drawOnDemand && renderer;
        const bool draws = director.isAnimating();  // a stopped director draws nothing
        if (toIdle) {
            if (draws) undrawn = true;
            director.setRenderer(&idle);
        }
        director.mainLoop(dt());
        if (toIdle) {
            director.setRenderer(renderer.get());
        } else if (context) {
            if (draws) undrawn = false;  // this frame drew on GL
            context->present();  // as a swap would: the software GPU queues no frame after frame
        }
        progress.update();
    }
    // The last frame's picture on GL: its tree is as the frame left it, as long as nothing but a
    // frame has changed it since (see execute).
    void drawUndrawn() {
        if (!undrawn) return;
        undrawn = false;
        eng::Director::instance().drawScene();
        if (context) context->present();
    }
    void frames(long n) {
        for (long i = 0; i < n && !ended() && !stopSignal(); ++i) frame();
    }
    long framesOf(const Command& c) const { return commandFrames(c, options.fps); }

    // A line on stderr in the form the run's other messages take; it clears the progress line first.
    void say(const std::string& text) {
        progress.clear();
        std::fprintf(stderr, "%s: %s\n", options.program.c_str(), forTerminal(text).c_str());
    }

    void touch(eng::TouchPhase phase, double x, double y) {
        eng::TouchDispatcher::instance().queueTouch(phase, kTouchId, eng::Point(float(x), float(y)));
    }

    std::string shotPath(const std::string& file) const {
        if (!options.shotsGiven || std::filesystem::path(file).is_absolute()) return file;
        return (std::filesystem::path(options.shots) / file).string();
    }

    // A command that failed: one line on stderr, naming the script's line when there is one (a
    // timed play has none), and the same words in the trace's log.
    void failed(int line, const std::string& what) {
        trace.log(what);
        say(line > 0 ? "line " + std::to_string(line) + ": " + what : what);
    }

    // The picture drawn last, into `file` (below --shots when relative and given). Without a GL
    // context (none could be made, or a context loss found no new one) there is no picture.
    bool writeShot(int line, const std::string& file) {
        std::string path = shotPath(file), why;
        if (!context) {
            failed(line, "shot " + path + ": cannot draw it (" + noContext + ")");
            return false;
        }
        drawUndrawn();
        if (!context->writePng(path, &why)) {
            failed(line, "shot " + path + ": cannot write the file (" + why + ")");
            return false;
        }
        return true;
    }

    bool shot(const Command& c) {
        if (!options.render) {
            eng::log("shot %s skipped: running without rendering", c.text.c_str());
            return true;
        }
        return writeShot(c.line, c.text);
    }

    // Into a temporary file that becomes the dump only once whole: a failed one leaves none.
    bool dump(const Command& c) {
        std::string text = dumpScene(eng::Director::instance().runningScene(), eng::Director::instance().time()), why;
        bool ok = eng::writeFileWhole(
            c.text,
            [&text](std::FILE* out, std::string&) {
                return std::fwrite(text.data(), 1, text.size(), out) == text.size();
            },
            why);
        if (!ok) failed(c.line, "dump " + c.text + ": cannot write the file (" + why + ")");
        return ok;
    }

    // The GL context goes and a new one comes, as on a device; the app's resume renews the
    // renderer's objects and the pictures in it, and the next shot draws the scene afresh, as
    // nothing has drawn into the new context. False when no new context could be made: then
    // nothing draws any more (shots fail), the renderer and the context are let go, and the app
    // resumes on sizes alone.
    bool contextLost(int line) {
        bool ok = true;
        if (context) {
            renderer->abandonContext();
            if (options.refuseNewContext || !context->recreate()) {
                std::string why = options.refuseNewContext ? "refused" : context->error();
                failed(line, "context-lost: cannot recreate the GL context (" + why + ")");
                eng::Director::instance().setRenderer(nullptr);
                renderer.reset();
                context.reset();
                noContext = "a context loss found no new GL context: " + why;
                ok = false;
            }
            undrawn = ok;
        }
        singalongNativeInit(kWidth, kHeight);
        return ok;
    }

    // A trace that could not be written: said once, and the run ends with status 1.
    void onTraceFailure(const std::string& why) {
        say("trace " + options.trace + ": cannot write the file (" + why + ")");
    }

    bool open(const std::string& cls) {
        eng::Scene* scene = makeScene(cls);
        if (!scene) return false;
        eng::Director::instance().replaceSceneNow(scene);
        return true;
    }
};

Runner::Runner(Options options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }

Runner::~Runner() {
    Impl& m = *impl_;
    eng::Director::instance().setRenderer(nullptr);
    eng::Director::instance().reset();
    eng::Director::instance().setOpenGLView(nullptr);  // a later runner launches the app afresh
    m.renderer.reset();
    m.context.reset();
    Host::setCurrent(nullptr);
    eng::SoundPlayer::setShared(nullptr);
    eng::TextureCache::instance().onMissing = nullptr;
    eng::TextureCache::instance().setPixelsWithoutBackend(true);
    eng::Director::instance().onReplace = nullptr;
    eng::setLogSink(std::move(m.previousLog));
    if (!m.tempSettingsDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m.tempSettingsDir, ec);
    }
}

bool Runner::start() {
    Impl& m = *impl_;
    Options& o = m.options;
    std::error_code ec;
    if (o.assets.empty()) o.assets = SINGALONG_ASSET_ROOT;  // a driver that names none
    if (std::string why = eng::assetRootProblem(o.assets); !why.empty()) {
        m.say("--assets " + o.assets + ": " + why);
        return false;
    }
    if (!o.trace.empty() && !m.trace.open(o.trace, o.appendTrace)) {
        m.say("--trace " + o.trace + ": cannot write it (" + std::strerror(errno) + ")");
        return false;
    }
    m.trace.onFailure = [&m](const std::string& why) { m.onTraceFailure(why); };
    if (o.shotsGiven && (std::filesystem::create_directories(o.shots, ec), ec)) {
        m.say("--shots " + o.shots + ": cannot make the folder (" + ec.message() + ")");
        return false;
    }
    if (o.shotsGiven) {
        if (std::string why = unwritableFolder(o.shots); !why.empty()) {
            m.say("--shots " + o.shots + ": cannot write into it (" + why + ")");
            return false;
        }
    }
    m.previousLog = eng::setLogSink([&m, echo = o.trace.empty() && !o.quiet](const std::string& line) {
        m.trace.log(line);
        if (!echo) return;
        m.progress.clear();
        std::fprintf(stderr, "%s\n", forTerminal(line).c_str());
    });
    // The context's own log lines go where the run's log goes.
    if (o.render) {
        m.context = std::make_unique<eng::HeadlessContext>(kWidth, kHeight);
        if (!m.context->ok()) {
            m.noContext = "no headless GL context: " + m.context->error();
            m.context.reset();
            if (o.requireRender) {
                m.say("--render: " + m.noContext);
                return false;
            }
        }
    }
    if (o.seeded) eng::seedRandom(o.seed);

    if (o.settings.empty()) {
        // A fresh, empty store in a folder of the run's own; the file appears on the first set.
        std::string dir = (std::filesystem::temp_directory_path(ec) / "singalong-settings-XXXXXX").string();
        if (ec || !mkdtemp(dir.data())) {
            m.say(std::string("settings: cannot make a private temporary folder for them (") +
                  (ec ? ec.message() : std::strerror(errno)) + "); see --settings");
            return false;
        }
        m.tempSettingsDir = dir;
        o.settings = dir + "/settings.txt";
    }
    eng::SettingsStore::instance().setPath(o.settings);

    eng::TextureCache::instance().setAssetRoot(o.assets);
    // Nothing here reads a picture's pixels but the GPU: without one, a dump needs only sizes.
    eng::TextureCache::instance().setPixelsWithoutBackend(false);
    eng::TextureCache::instance().onMissing = [&m](const std::string& path) { m.trace.missing(path); };
    m.sound.setAssetRoot(o.assets);
    m.sound.onMissing = [&m](const std::string& file) { m.trace.missing(file); };
    m.sound.setListener([&m](const eng::SoundCall& c) {
        if (c.ev == "music") m.trace.music(c.op, c.name, c.loop);
        if (c.ev == "effect") m.trace.effect(c.op, c.name);
    });
    eng::SoundPlayer::setShared(&m.sound);
    m.host.onCall = [&m](const HostCall& call) {
        std::vector<std::string> args;
        for (const HostArg& a : call.args) args.push_back(hostArgJson(a));
        m.trace.host(call.method, args);
    };
    m.host.setKeepCalls(o.keepHostCalls);
    Host::setCurrent(&m.host);
    eng::Director::instance().onReplace = [&m](eng::Scene* scene, eng::TransitionKind kind, float duration) {
        m.trace.replace(sceneLayerName(scene), eng::transitionName(kind), duration);
    };

    if (m.context) {
        m.renderer = std::make_unique<eng::GLRenderer>(eng::GLView::sharedOpenGLView());
        eng::Director::instance().setRenderer(m.renderer.get());
    } else if (o.render) {
        eng::log("%s; running without rendering (a shot fails)", m.noContext.c_str());
    }
    singalongNativeInit(kWidth, kHeight);
    m.trace.run(sceneLayerName(eng::Director::instance().runningScene()));
    return true;
}

int Runner::run(const std::vector<Command>& commands) {
    Impl& m = *impl_;
    m.drawOnDemand = true;
    m.progress.start(scriptSeconds(commands, m.options.fps), m.options.progressDelay);
    int status = -1;
    for (auto c = commands.begin(); status < 0 && c != commands.end() && !m.ended() && !stopSignal(); ++c)
        status = execute(*c);
    m.trace.exit();  // wherever the script ended: it ran out, said quit, failed or was stopped
    m.progress.stop();
    if (stopSignal()) return statusForSignal(stopSignal());
    return status > 0 ? status : m.trace.failed() ? 1 : 0;
}

bool Runner::ended() const { return impl_->ended(); }

bool Runner::traceFailed() const { return impl_->trace.failed(); }

void Runner::finish() { impl_->trace.exit(); }

int Runner::execute(const Command& c) {
    Impl& m = *impl_;
    using eng::TouchPhase;
    const auto& n = c.numbers;
    switch (c.op) {
        case Op::Wait:
        case Op::Frames: m.frames(m.framesOf(c)); break;
        case Op::Tap:
            m.touch(TouchPhase::Began, n[0], n[1]);
            m.frame();
            m.touch(TouchPhase::Ended, n[0], n[1]);
            break;
        case Op::Down: m.touch(TouchPhase::Began, n[0], n[1]); break;
        case Op::Move: m.touch(TouchPhase::Moved, n[0], n[1]); break;
        case Op::Up: m.touch(TouchPhase::Ended, n[0], n[1]); break;
        case Op::Drag: {
            m.touch(TouchPhase::Began, n[0], n[1]);
            long steps = m.framesOf(c);
            for (long i = 1; i <= steps && !m.ended() && !stopSignal(); ++i) {
                double f = double(i) / steps;
                m.touch(TouchPhase::Moved, n[0] + (n[2] - n[0]) * f, n[1] + (n[3] - n[1]) * f);
                m.frame();
            }
            m.touch(TouchPhase::Ended, n[2], n[3]);
            break;
        }
        case Op::Back: eng::BackKeyDispatcher::instance().queueBack(); break;
        // These change the app between frames: the last frame's picture is drawn first, as a
        // later shot may show it (the director draws nothing while in the background).
        case Op::Background:
            m.drawUndrawn();
            singalongEnterBackground();
            break;
        case Op::Foreground:
            m.drawUndrawn();
            singalongEnterForeground();
            break;
        case Op::ContextLost:
            m.drawUndrawn();
            if (!m.contextLost(c.line)) return 1;
            break;
        case Op::BannerLoaded: Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsLoaded(nullptr, nullptr); break;
        case Op::BannerFailed: Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(nullptr, nullptr); break;
        case Op::Open:
            m.drawUndrawn();
            if (!m.open(c.text)) {
                m.say("line " + std::to_string(c.line) + ": " + unknownSceneClass(c.text));
                return 2;
            }
            break;
        case Op::Dump:
            if (!m.dump(c)) return 1;
            break;
        case Op::Shot:
            if (!m.shot(c)) return 1;
            break;
        case Op::Quit: return 0;
    }
    return -1;
}

int Runner::play() {
    Impl& m = *impl_;
    m.drawOnDemand = true;
    m.progress.start(m.options.seconds, m.options.progressDelay);
    long perSecond = m.options.fps;
    long total = framesFor(m.options.seconds, m.options.fps);
    int status = 0;
    for (long f = 1; f <= total && status == 0 && !m.ended() && !stopSignal(); ++f) {
        m.frame();
        if (f % perSecond == 0 && m.options.render) {
            char name[32];
            std::snprintf(name, sizeof name, "shot-%04ld.png", f / perSecond);
            if (!m.writeShot(0, name)) status = 1;
        }
    }
    m.progress.stop();
    m.trace.exit();
    if (stopSignal()) return statusForSignal(stopSignal());
    return status != 0 ? status : m.trace.failed() ? 1 : 0;
}

}  // namespace headless
