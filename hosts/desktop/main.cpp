// singalong: the app in a desktop window. It stands in for the Java host: SDL2 gives the window,
// a GLES2 context, input and sound; host calls are printed on the console.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "app/app_entry.hpp"
#include "core/host.hpp"
#include "core/recording_host.hpp"
#include "engine/base/log.hpp"
#include "engine/base/option_reader.hpp"
#include "engine/base/terminal_text.hpp"
#include "engine/director/director.hpp"
#include "engine/director/frame_pacer.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/platform/gl/gl_renderer.hpp"
#include "engine/platform/sound/sdl_sound_player.hpp"
#include "engine/render/gl_view.hpp"
#include "engine/render/texture.hpp"
#include "engine/services/asset_root.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/services/sound_player.hpp"
#ifdef SINGALONG_HAVE_ALSA
#include "hosts/desktop/alsa_log.hpp"
#endif

#ifndef SINGALONG_ASSET_ROOT
// The fallback is a relative path, so it is looked up from the folder the program is started in.
#define SINGALONG_ASSET_ROOT "assets"
#endif

namespace {

const char* kUsage =
    "usage: singalong [--assets DIR] [--settings FILE]\n"
    "  --assets DIR     the asset root (default: the repository's assets/)\n"
    "  --settings FILE  the settings file (default: in the user's data folder)\n"
    "Mouse or touch screen: touches. Escape or Backspace: the back key. Minimise: background.\n";

// The defaults hold for what the command line leaves out. An empty `settings` means main() never
// calls setPath(), so the store keeps its own choice of file.
struct Options {
    std::string assets = SINGALONG_ASSET_ROOT;
    std::string settings;
};

// A failure before the window opens: one line, `singalong: WHAT: WHY`, and the status 2.
int cannotStart(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "singalong: %s: %s\n", eng::forTerminal(what).c_str(), eng::forTerminal(why).c_str());
    return 2;
}

// 0 to go on, else the exit status; help sets done.
int parseOptions(int argc, char** argv, Options& o, bool& done) {
    eng::OptionReader in("singalong", argc, argv);
    while (const char* option = in.next()) {
        const std::string a = option;
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            // Help goes to stdout and returns before the asset root is looked at, so it works even
            // where the assets are missing.
            std::fputs(kUsage, stdout);
            done = true;
            return 0;
        } else if (a == "--assets") {
            // When value() fails, the default stays in place and the status check at the end of
            // the loop ends the parse.
            if (in.value(v)) o.assets = v;
        } else if (a == "--settings") {
            if (in.value(v)) o.settings = v;
        } else {
            in.unknown();
        }
        if (in.status() != 0) return in.status();
    }
    // The same root the headless runner refuses: every picture would be a placeholder.
    if (std::string why = eng::assetRootProblem(o.assets); !why.empty())
        return cannotStart("--assets " + o.assets, why);
    return 0;
}

// Mouse positions are in window coordinates; the GL view wants drawable pixels.
struct PixelScale {
    float x = 1, y = 1;
    // Works out drawable pixels per window unit: a window 1024 wide with a drawable of 2048 gives
    // x = 2, so a mouse at 300 lands on pixel 600. A side of zero length gives 1 instead of a
    // division by zero. It has to run again whenever the size changes.
    void update(SDL_Window* w) {
        int ww, wh, dw, dh;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        x = ww > 0 ? float(dw) / ww : 1;
        y = wh > 0 ? float(dh) / wh : 1;
    }
};

// Owns SDL itself as well as the window and its context, so it must outlive everything that draws
// or plays through SDL. The accessors are meant for after open() has returned true; when it
// returns false, the destructor clears up whatever part was made.
class Window {
public:
    bool open() {
        // The hint has to be in place before SDL loads a GL library, which happens at the latest
        // when the window is made.
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL_Init");
        // Without a reachable display SDL falls back to a window nobody sees; say so instead,
        // unless that driver was asked for.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
            !SDL_getenv("SDL_VIDEODRIVER")) {
            std::fprintf(stderr,
                         "singalong: display: none to open a window on (SDL offers only its %s driver); "
                         "singalong-headless runs without one\n",
                         driver);
            return false;
        }
        // SDL reads these attributes when it creates the window and the context, so setting them
        // after SDL_CreateWindow would be too late for the window's pixel format.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow("Sing-along", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return fail("SDL_CreateWindow");
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return fail("SDL_GL_CreateContext");
        // The result is not looked at: where vsync cannot be had the swap returns at once, and the
        // pacer in main() does the waiting.
        SDL_GL_SetSwapInterval(1);
        scale_.update(window_);
        return true;
    }
    // Runs in the reverse order of open(): the context goes before its window, and SDL_Quit()
    // comes last. The null checks cover an open() that stopped halfway.
    ~Window() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    SDL_Window* sdl() const { return window_; }
    PixelScale& scale() { return scale_; }
    void drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

private:
    // SDL_GetError() holds the latest error, so this has to be called before any other SDL call.
    // It returns false so that open() can return it directly.
    bool fail(const char* what) {
        std::fprintf(stderr, "singalong: window: %s failed (%s)\n", what, SDL_GetError());
        return false;
    }
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    PixelScale scale_;
};

// Background on minimise or focus loss, foreground on restore; each reported once.
class Lifecycle {
public:
    // Minimising a window usually brings both a minimise and a focus-loss event; the flag lets the
    // first through and drops the second, so the app sees strict pairs of background and
    // foreground.
    void background() {
        if (inBackground_) return;
        inBackground_ = true;
        singalongEnterBackground();
    }
    void foreground() {
        if (!inBackground_) return;
        inBackground_ = false;
        singalongEnterForeground();
    }
    bool inBackground() const { return inBackground_; }

private:
    bool inBackground_ = false;
};

// The mouse is always touch id 0. Its window coordinates become pixels here, the same unit the
// finger events are queued in.
void queueMouse(eng::TouchPhase phase, float x, float y, const PixelScale& s) {
    eng::TouchDispatcher::instance().queueTouchPixels(phase, 0, x * s.x, y * s.y);
}

// Turns one SDL event into a queued touch, a queued back key or a direct call to the app.
// `mouseDown` belongs to main() because it has to last from one event to the next.
void handle(const SDL_Event& e, Window& window, Lifecycle& life, bool& mouseDown) {
    using eng::TouchPhase;
    auto& touches = eng::TouchDispatcher::instance();
    switch (e.type) {
        // The loop in main() tests hasEnded() only at its top, so the rest of the current pass
        // still runs after this.
        case SDL_QUIT: eng::Director::instance().end(); break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of finger touches and marks them SDL_TOUCH_MOUSEID.
            // The same finger arrives as SDL_FINGER events below, so without this test one touch
            // would be queued twice.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown = true;
                queueMouse(TouchPhase::Began, float(e.button.x), float(e.button.y), window.scale());
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion with no button held is only hovering and queues nothing.
            if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                queueMouse(TouchPhase::Moved, float(e.motion.x), float(e.motion.y), window.scale());
            break;
        case SDL_MOUSEBUTTONUP:
            // Needing `mouseDown` means that an Ended is never queued without its Began, for
            // example when the button went down outside the window.
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown = false;
                queueMouse(TouchPhase::Ended, float(e.button.x), float(e.button.y), window.scale());
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, 0 to 1, so they are
            // multiplied by the drawable size and PixelScale plays no part: 0.5 on a drawable 2048
            // wide is pixel 1024.
            int w, h;
            window.drawableSize(w, h);
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // Finger ids are 64-bit; keep them apart from the mouse's id 0.
            int id = 1 + int(e.tfinger.fingerId & 0x3fffffff);
            // The mask keeps 30 bits, so with the 1 added the id runs from 1 to 2^30 and fits an
            // int.
            touches.queueTouchPixels(phase, id, e.tfinger.x * float(w), e.tfinger.y * float(h));
            break;
        }
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding the key down goes back one step and not many.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                                  e.key.keysym.sym == SDLK_AC_BACK))
                eng::BackKeyDispatcher::instance().queueBack();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: life.background(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: life.foreground(); break;
                // The mouse scale and the GL view both depend on the size and are updated
                // together; with only one of them changed, mouse touches would miss what is drawn.
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int w, h;
                    window.drawableSize(w, h);
                    window.scale().update(window.sdl());
                    eng::GLView::sharedOpenGLView().setFrameSize(float(w), float(h));
                    break;
                }
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace

// Locals are destroyed in reverse order, so `window` is declared before the sound player and the
// renderer: SDL_Quit() then runs after both are gone.
int main(int argc, char** argv) {
    Options options;
    bool done = false;
    if (int status = parseOptions(argc, argv, options, done); status != 0 || done) return status;

    Window window;
    if (!window.open()) return 1;

    // Both paths are set before singalongNativeInit(), so the app already has them when it starts.
    eng::TextureCache::instance().setAssetRoot(options.assets);
    if (!options.settings.empty()) eng::SettingsStore::instance().setPath(options.settings);
#ifdef SINGALONG_HAVE_ALSA
    // This call and logGatheredAlsaMessages() stand on either side of the sound player's
    // construction, so what ALSA says during it ends up in one log line.
    gatherAlsaMessages();
#endif
    eng::SdlSoundPlayer sound(eng::SdlSoundOptions{options.assets, {}, 30.0});
#ifdef SINGALONG_HAVE_ALSA
    logGatheredAlsaMessages();
#endif
    eng::SoundPlayer::setShared(&sound);
    RecordingHost host;
    host.setKeepCalls(false);  // printed, not kept: a long session must not grow a list of them
    // Flushed after each call, as stdout is buffered in blocks when it goes to a pipe or a file
    // and the lines would otherwise come late.
    host.onCall = [](const HostCall& call) { std::printf("host: %s\n", call.text().c_str()); std::fflush(stdout); };
    Host::setCurrent(&host);
    eng::TouchDispatcher::instance().setPixelToPoint(
        [](float x, float y) { return eng::GLView::sharedOpenGLView().pixelsToPoints(x, y); });

    int w, h;
    window.drawableSize(w, h);
    {
        // The inner block ends the renderer's life while the window and its GL context still
        // exist.
        eng::GLRenderer renderer(eng::GLView::sharedOpenGLView());
        eng::Director::instance().setRenderer(&renderer);
        singalongNativeInit(w, h);

        Lifecycle life;
        bool mouseDown = false;
        using Clock = eng::FramePacer::Clock;
        eng::FramePacer pacer;  // the director's interval where no vsync holds the swap
        Clock::time_point last = Clock::now(), frameStart = last;
        while (!eng::Director::instance().hasEnded()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) handle(e, window, life, mouseDown);
            Clock::time_point now = Clock::now();
            // A long stall (a debugger, a dragged window) must not fast-forward the songs.
            double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
            // `last` takes the real time, not the limited step, so time lost in a stall is dropped
            // and not made up later: after 3 seconds the app moves on by 0.1 and the next step is
            // measured from here.
            last = now;
            eng::Director::instance().mainLoop(dt);
            SDL_GL_SwapWindow(window.sdl());
            // In the background the loop makes at most about 20 passes a second. mainLoop() is
            // still called, and the pacer starts anew because these passes do not keep to its
            // interval.
            if (life.inBackground()) {
                SDL_Delay(50);
                pacer.restart();
            } else {
                // The pacer gets the frame's start and its end after the swap. If the time it
                // returns has already passed, sleep_until() does not wait.
                Clock::time_point until =
                    pacer.afterFrame(frameStart, Clock::now(), eng::Director::instance().animationInterval());
                std::this_thread::sleep_until(until);
            }
            frameStart = Clock::now();
        }
        // The director's pointer to the renderer is cleared before the renderer goes out of scope
        // at the end of this block.
        eng::Director::instance().setRenderer(nullptr);
        eng::Director::instance().reset();
    }
    // `host` and `sound` are locals of main(), so the shared pointers to them are cleared before
    // they are destroyed.
    Host::setCurrent(nullptr);
    eng::SoundPlayer::setShared(nullptr);
    return 0;
}
