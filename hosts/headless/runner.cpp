#include "hosts/headless/runner.hpp"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/app_entry.hpp"
#include "core/host.hpp"
#include "core/host_callbacks.hpp"
#include "core/recording_host.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/director/director.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/platform/gl/gl_renderer.hpp"
#include "engine/platform/gl/headless_context.hpp"
#include "engine/render/gl_view.hpp"
#include "engine/render/texture.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/services/sound_player.hpp"
#include "engine/services/sound_recorder.hpp"
#include "hosts/headless/dump.hpp"
#include "hosts/headless/json.hpp"
#include "hosts/headless/scene_registry.hpp"
#include "hosts/headless/trace.hpp"

#ifndef SINGALONG_ASSET_ROOT
#define SINGALONG_ASSET_ROOT "assets"
#endif

namespace headless {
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
    "  --shots DIR      where screenshots go (default: the current folder)\n"
    "  --assets DIR     the asset root (default: the repository's assets/)\n"
    "  --settings FILE  the settings file (default: a fresh temporary file)\n"
    "  --seed N         seeds the shared random stream\n"
    "  --no-render      no GL at all (no screenshots)\n"
    "script commands: wait S, frames N, tap X Y, down X Y, move X Y, up X Y, drag X1 Y1 X2 Y2 S,\n"
    "  back, background, foreground, context-lost, banner-loaded, banner-failed, open CLASS,\n"
    "  dump FILE, shot FILE, quit   (coordinates in design points, 1024 x 768, origin bottom left)\n";

bool number(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return *s && end && *end == '\0' && std::isfinite(out);
}

// Why `dir` cannot be the asset root, or empty when it can: it must be a folder with something in it.
std::string assetRootProblem(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(dir, ec);
    if (!fs::exists(status)) return "does not exist";
    if (!fs::is_directory(status)) return "is not a folder";
    if (fs::is_empty(dir, ec) || ec) return ec ? "cannot be read (" + ec.message() + ")" : "is empty";
    return {};
}

std::string hostArgJson(const HostArg& a) {
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) return jsonNumber(*f, 6);
    return jsonString(std::get<std::string>(a));
}

// The simulated seconds a script's commands take.
double scriptSeconds(const std::vector<Command>& commands, int fps) {
    double frames = 0;
    for (const Command& c : commands) {
        if (c.op == Op::Wait) frames += std::lround(c.numbers[0] * fps);
        if (c.op == Op::Frames) frames += c.numbers[0];
        if (c.op == Op::Tap) frames += 1;
        if (c.op == Op::Drag) frames += std::max(1L, std::lround(c.numbers[4] * fps));
    }
    return frames / fps;
}

// A run's progress on a terminal once it has taken a few seconds: the simulated time and the
// scene, on one line of standard error that each update rewrites and clear() wipes.
class Progress {
public:
    void start(double plannedSeconds) {
        on_ = isatty(STDERR_FILENO);
        planned_ = plannedSeconds;
        next_ = Clock::now() + std::chrono::seconds(3);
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
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        double n = 0;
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
        } else if (a == "--script" && value(v)) {
            o.script = v;
        } else if (a == "--seconds" && value(v) && number(v, n) && n >= 0 && n <= kMaxSeconds) {
            o.seconds = n;
        } else if (a == "--fps" && value(v) && number(v, n) && n >= 1 && n <= 1000 && n == std::floor(n)) {
            o.fps = int(n);
        } else if (a == "--trace" && value(v)) {
            o.trace = v;
        } else if (a == "--shots" && value(v)) {
            o.shots = v;
            o.shotsGiven = true;
        } else if (a == "--assets" && value(v)) {
            o.assets = v;
        } else if (a == "--settings" && value(v)) {
            o.settings = v;
        } else if (a == "--seed" && value(v) && number(v, n) && n == std::floor(n) && std::fabs(n) <= kMaxSeed) {
            o.seeded = true;
            o.seed = long(n);
        } else {
            std::fprintf(stderr, "singalong-headless: bad option or value: %s\n%s", a.c_str(), kUsage);
            return 2;
        }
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
    std::string tempSettings;
    eng::LogSink previousLog;
    bool touching = false;
    // A script or a timed play draws on GL only the frames that a shot shows: the others go to
    // `idle`, which walks the tree as a drawing does (the tree's own bookkeeping stays the same)
    // and draws nothing. The drivers' commands (monkey, soak) draw every frame.
    bool drawOnDemand = false;
    eng::NullRenderer idle;
    bool undrawn = false;  // the last frame went to `idle`: the GL picture is older
    Progress progress;

    double dt() const { return 1.0 / options.fps; }
    bool ended() const { return eng::Director::instance().hasEnded(); }

    void frame() {
        if (ended()) return;
        eng::Director& director = eng::Director::instance();
        bool toIdle = drawOnDemand && renderer;
        if (toIdle) {
            if (director.isAnimating()) undrawn = true;  // a stopped director draws nothing
            director.setRenderer(&idle);
        }
        director.mainLoop(dt());
        if (toIdle) {
            director.setRenderer(renderer.get());
        } else if (context) {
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
        for (long i = 0; i < n && !ended(); ++i) frame();
    }
    long framesFor(double seconds) const { return std::lround(seconds * options.fps); }

    void touch(eng::TouchPhase phase, double x, double y) {
        eng::TouchDispatcher::instance().queueTouch(phase, kTouchId, eng::Point(float(x), float(y)));
    }

    std::string shotPath(const std::string& file) const {
        if (!options.shotsGiven || std::filesystem::path(file).is_absolute()) return file;
        return (std::filesystem::path(options.shots) / file).string();
    }

    // A command that failed: a log line (in the trace), and on stderr even when the log goes
    // only to the trace.
    void failed(int line, const std::string& what) {
        eng::log("%s", what.c_str());
        if (!options.trace.empty()) std::fprintf(stderr, "singalong-headless: line %d: %s\n", line, what.c_str());
    }

    bool shot(const Command& c) {
        if (!context) {
            eng::log("shot %s skipped: running without rendering", c.text.c_str());
            return true;
        }
        drawUndrawn();
        std::string path = shotPath(c.text);
        errno = 0;
        if (!context->writePng(path)) {
            failed(c.line, "shot " + path + ": cannot write the file" + (errno ? std::string(" (") + std::strerror(errno) + ")" : ""));
            return false;
        }
        return true;
    }

    bool dump(const Command& c) {
        std::string text = dumpScene(eng::Director::instance().runningScene(), eng::Director::instance().time());
        std::FILE* out = std::fopen(c.text.c_str(), "w");
        bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        int err = errno;
        if (out && std::fclose(out) != 0 && ok) ok = false, err = errno;
        if (!ok) failed(c.line, "dump " + c.text + ": cannot write the file (" + std::strerror(err) + ")");
        return ok;
    }

    void contextLost() {
        if (context) {
            renderer->abandonContext();
            renderer.reset();
            if (!context->recreate()) {
                eng::log("context-lost: could not recreate the GL context: %s", context->error().c_str());
                return;
            }
            renderer = std::make_unique<eng::GLRenderer>(eng::GLView::sharedOpenGLView());
            eng::Director::instance().setRenderer(renderer.get());
        }
        singalongNativeInit(kWidth, kHeight);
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
    if (!m.tempSettings.empty()) std::remove(m.tempSettings.c_str());
}

bool Runner::start() {
    Impl& m = *impl_;
    Options& o = m.options;
    std::error_code ec;
    if (o.assets.empty()) o.assets = SINGALONG_ASSET_ROOT;  // a driver that names none
    if (std::string why = assetRootProblem(o.assets); !why.empty()) {
        std::fprintf(stderr, "singalong-headless: the asset root %s %s\n", o.assets.c_str(), why.c_str());
        return false;
    }
    if (!o.trace.empty() && !m.trace.open(o.trace)) {
        std::fprintf(stderr, "singalong-headless: cannot write trace %s (%s)\n", o.trace.c_str(), std::strerror(errno));
        return false;
    }
    if (o.shotsGiven && (std::filesystem::create_directories(o.shots, ec), ec)) {
        std::fprintf(stderr, "singalong-headless: cannot make the shots folder %s (%s)\n", o.shots.c_str(),
                     ec.message().c_str());
        return false;
    }
    m.previousLog = eng::setLogSink([&m, echo = o.trace.empty()](const std::string& line) {
        m.trace.log(line);
        if (!echo) return;
        m.progress.clear();
        std::fprintf(stderr, "%s\n", line.c_str());
    });
    if (o.seeded) eng::seedRandom(o.seed);

    if (o.settings.empty()) {
        char path[] = "/tmp/singalong-settings-XXXXXX";
        int fd = mkstemp(path);
        if (fd >= 0) {
            close(fd);
            std::remove(path);  // a fresh, empty store; the file appears on the first set
            m.tempSettings = o.settings = path;
        }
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

    if (o.render) {
        m.context = std::make_unique<eng::HeadlessContext>(kWidth, kHeight);
        if (!m.context->ok()) {
            eng::log("no headless GL context (%s); running without rendering", m.context->error().c_str());
            m.context.reset();
        } else {
            m.renderer = std::make_unique<eng::GLRenderer>(eng::GLView::sharedOpenGLView());
            eng::Director::instance().setRenderer(m.renderer.get());
        }
    }
    singalongNativeInit(kWidth, kHeight);
    m.trace.run(sceneLayerName(eng::Director::instance().runningScene()));
    return true;
}

int Runner::run(const std::vector<Command>& commands) {
    impl_->drawOnDemand = true;
    impl_->progress.start(scriptSeconds(commands, impl_->options.fps));
    for (const Command& c : commands) {
        if (impl_->ended()) break;
        if (int status = execute(c); status >= 0) {
            impl_->progress.stop();
            if (c.op == Op::Quit) impl_->trace.exit();
            return status;
        }
    }
    impl_->progress.stop();
    impl_->trace.exit();
    return 0;
}

bool Runner::ended() const { return impl_->ended(); }

int Runner::execute(const Command& c) {
    Impl& m = *impl_;
    using eng::TouchPhase;
    const auto& n = c.numbers;
    switch (c.op) {
        case Op::Wait: m.frames(m.framesFor(n[0])); break;
        case Op::Frames: m.frames(long(n[0])); break;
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
            long steps = std::max(1L, m.framesFor(n[4]));
            for (long i = 1; i <= steps && !m.ended(); ++i) {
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
            m.contextLost();
            break;
        case Op::BannerLoaded: Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsLoaded(nullptr, nullptr); break;
        case Op::BannerFailed: Java_com_morvantix_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(nullptr, nullptr); break;
        case Op::Open:
            m.drawUndrawn();
            if (!m.open(c.text)) {
                std::fprintf(stderr, "singalong-headless: line %d: %s\n", c.line, unknownSceneClass(c.text).c_str());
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
    m.progress.start(m.options.seconds);
    long perSecond = m.options.fps;
    long total = m.framesFor(m.options.seconds);
    for (long f = 1; f <= total && !m.ended(); ++f) {
        m.frame();
        if (f % perSecond == 0 && m.context) {
            char name[32];
            std::snprintf(name, sizeof name, "shot-%04ld.png", f / perSecond);
            std::string path = (std::filesystem::path(m.options.shots) / name).string();
            m.drawUndrawn();
            if (!m.context->writePng(path)) eng::log("shot %s: cannot write the file", path.c_str());
        }
    }
    m.progress.stop();
    m.trace.exit();
    return 0;
}

}  // namespace headless
