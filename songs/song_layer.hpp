#pragma once
// The song scene skeleton: what all ten song layers share. It builds the end screen, buttons and
// sparkle around the song's cast, reveals the title, starts the timeline, runs Home, Replay and
// Next with their bounce, takes the back key as Home, shows the end screen and closes the scene.
// Every node it builds is a child of the layer and lives exactly as long as the layer.
// The songs' frames, animations and counters keep their original (Indonesian) names, which other
// code, the analytics event and tests use; the helpers around them are in English.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene_kit.hpp"
#include "engine/actions/actions.hpp"
#include "engine/base/ref.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/ui/menu.hpp"
#include "songs/lyric_bar.hpp"
#include "songs/song_table.hpp"

class SongLayer;

// A song's timeline as a table: each frame and the delay after it.
template <class T>
struct TimelineStep {
    void (T::*frame)();
    double delayAfter;
};

class SongLayer : public eng::Layer {
public:
    // The layer build, in the skeleton's order; the song fills in its hooks.
    bool init() override;

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    // Button selectors; the sender is ignored.
    virtual void ButtonHomeCallback(eng::Node* sender);
    virtual void ButtonReplayCallback(eng::Node* sender);
    virtual void ButtonNextCallback(eng::Node* sender);

    void playOpening();
    void playClosing();
    void afterClosing();
    virtual void statAwal() {}
    virtual void startState() {}
    // Moves the anchor point (normalised) and the sprite so that its picture stays put.
    void setAnchor(eng::Node* sprite, eng::Point anchor);

    void PartikelOpening();
    void vfinish();
    void AnimasiRepeatResult();

    const SongInfo& song() const { return song_; }
    // Where every lyric line is shown.
    static constexpr eng::Point kLyricPlace{512, 705};
    int getExitCode() const { return exitCode; }
    // True once this layer has asked for its scene to be replaced.
    bool isLeaving() const { return exit_.leaving(); }
    eng::MenuItemImage* getButtonHome() const { return buttonHome; }
    eng::MenuItemImage* getButtonReplay() const { return buttonReplay; }
    eng::MenuItemImage* getButtonNext() const { return buttonNext; }
    eng::ParticleSystem* getTouchParticle() const { return touchParticle; }
    eng::Sprite* getPanelResult() const { return panelResult; }
    eng::Sprite* getTitleResult() const { return titleResult; }

protected:
    explicit SongLayer(const SongInfo& song);

    // Hooks, in the order the build calls them.
    virtual void resetCounters() {}
    virtual void buildCast() {}  // sprites, lyric lines and bars, in the song's order
    // The sequence run on the layer; by default the title, the music at d0 and the end screen.
    virtual eng::FiniteAction* timeline();
    virtual void finishExtras() {}  // the song's further stops in vfinish

    // The music frame's first step: the song's music, once.
    void playMusic();
    // "gfx/<className>/<name>". Kept once for the process (a song's pictures are a fixed set),
    // so a picture swap in a running frame builds no string; valid for the process's life.
    const std::string& picture(std::string_view name) const;
    // Plain "<stem>1.png" at the lyric place, highlight "<stem>2.png" parked (or not added),
    // both added at z; the bar is made but added later by addLyricBar.
    LyricLine addLyricLine(const std::string& stem, int z = 0);
    // The same for a line whose two pictures are not named <stem>1 and <stem>2.
    LyricLine addLyricPictures(const std::string& plainPicture, const std::string& highlightPicture, int z = 0);
    void addLyricBar(LyricLine& line, int z = 0);
    // One line a row of the table, in order, into lines (as long as the table).
    template <class Rows>
    void addLyricLines(const Rows& rows, std::span<LyricLine> lines, int z = 0) {
        std::size_t i = 0;
        for (const auto& row : rows) lines[i++] = addLyricLine(row.stem, z);
    }
    void addLyricBars(std::span<LyricLine> lines, int z = 0) {
        for (LyricLine& line : lines) addLyricBar(line, z);
    }

    // The song's cast tables: sprites from the song's picture folder into its cast array.
    template <class Rows, class Slots>
    void addCast(const Rows& rows, Slots& cast) {
        ::addCast(this, rows, cast, folder_);
    }
    template <class Rows, class Slots>
    void applyStart(const Rows& rows, Slots& cast) {
        ::applyStart(rows, cast);
    }

    // How far the running timeline is past dueAt (seconds from its start; 0 before it). A frame
    // that chains a long move into a later cue can take its start's lag off that move.
    double timelineLateness(double dueAt) const;

    // The song's timeline table as one sequence. The table is the song's clock: where its music
    // step or its end screen falls apart from the song table's d0 and end-screen time, a line
    // "timeline of <class>: ..." is logged (the skeleton's tests look for it).
    template <class T>
    eng::FiniteAction* timelineOf(std::span<const TimelineStep<T>> steps);

    int exitCode = 0;
    eng::Menu* menuButtons = nullptr;
    eng::MenuItemImage* buttonHome = nullptr;
    eng::MenuItemImage* buttonReplay = nullptr;
    eng::MenuItemImage* buttonNext = nullptr;
    eng::ParticleSystem* touchParticle = nullptr;
    eng::Sprite* panelResult = nullptr;
    eng::Sprite* titleResult = nullptr;
    eng::Sprite* glowResult1 = nullptr;
    eng::Sprite* glowResult2 = nullptr;

private:
    void buildEndScreen();
    void buildButtons();
    void buildTouchParticle();
    void bounce(eng::MenuItemImage* button, int code);

    // Logs where the first delay or the time of the end-screen step (when the table has one)
    // differ from the song table.
    void checkTimeline(double firstDelay, double endScreenAt) const;

    const SongInfo& song_;
    eng::RefPtr<eng::FiniteAction> timeline_;  // ours too, so a frame can read its clock
    const std::string folder_;     // "gfx/<className>/"
    mutable std::string scratch_;  // where picture() puts a name together, reserved once
    SceneExit exit_;
};

template <class T>
eng::FiniteAction* SongLayer::timelineOf(std::span<const TimelineStep<T>> steps) {
    std::vector<eng::FiniteAction*> members;
    double t = 0, endScreenAt = -1;
    for (const auto& step : steps) {
        if (step.frame == static_cast<void (T::*)()>(&SongLayer::vfinish)) endScreenAt = t;
        members.push_back(eng::act::call(static_cast<T*>(this), step.frame));
        if (step.delayAfter > 0) members.push_back(eng::act::delay(step.delayAfter));
        t += step.delayAfter;
    }
    checkTimeline(steps.empty() ? 0 : steps.front().delayAfter, endScreenAt);
    return eng::act::seq(members);
}

// When a step of a timeline table is due: the delays before it, added as the table gives them.
template <class T>
double stepTime(std::span<const TimelineStep<T>> steps, void (T::*frame)()) {
    double at = 0;
    for (const auto& step : steps) {
        if (step.frame == frame) break;
        at += step.delayAfter;
    }
    return at;
}

// Gives a song class its create() and scene(): the layer (kLayerTag) in a new scene.
template <class T>
class SongOf : public SceneOf<T, SongLayer> {
protected:
    explicit SongOf(const SongInfo& song) : SceneOf<T, SongLayer>(song) {}
};
