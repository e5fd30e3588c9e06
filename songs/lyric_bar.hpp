#pragma once
// A lyric line: the plain picture, its highlighted copy and the bar display that reveals the
// highlight from the left, plus the ways songs show, sweep and hide a line. All three nodes are
// owned by the song layer's tree (the highlight also by its bar). Times in seconds from the
// moment the showing function runs; percentages 0-100.
#include <span>

#include "engine/actions/actions.hpp"
#include "engine/nodes/progress_bar.hpp"
#include "engine/nodes/sprite.hpp"

struct LyricLine {
    eng::Sprite* plain = nullptr;
    eng::Sprite* highlight = nullptr;
    eng::ProgressBar* bar = nullptr;
};

// To p1 in t1, an optional pause, then to 100 in t2; one stage when t2 is 0 (p1 then 100).
struct Sweep {
    double t1;
    float p1 = 100;
    double pause = 0;
    double t2 = 0;
};

// The standard line: shown at s, held, faded out in `out`; swept from 0 starting at s.
struct LyricTiming {
    double s;
    double hold;
    double out;
    Sweep sweep;
};

// A line sung twice in a row: shown, blinked out, bar reset, shown again.
struct TwiceTiming {
    double s;
    double hold1, blink, hold2, out;
    double sweep1, pause, sweep2;  // both sweeps end at 100
};

// Fades and sweep in the bar's own sequence; the plain picture fades on its own.
struct OneSequenceTiming {
    double s;
    double hold;       // the plain picture's time at full opacity
    Sweep sweep;
    double holdAfter;  // the bar's wait between the sweep and its fade-out
};

// One row of a lyric table: the line's picture stem and its timing.
template <class Timing = LyricTiming>
struct LyricRow {
    const char* stem;
    Timing timing;
};

eng::FiniteAction* sweepAction(const Sweep& sweep);
// An instant that sets the line's bar to 0 %, for use inside sequences.
eng::FiniteAction* resetBar(const LyricLine& line);
// Both pictures at opacity 0 (the line is invisible).
void hideLine(const LyricLine& line);
void hideLines(std::span<const LyricLine> lines);

// Sets the bar to 0 at once, then fades and sweeps. The timing is read when this runs, so a
// song may choose it from a counter; barTail, when given, ends the bar's fade sequence.
void showLine(const LyricLine& line, const LyricTiming& timing, eng::FiniteAction* barTail = nullptr);
// Line i with row i's timing, for every row.
void showLines(std::span<const LyricLine> lines, std::span<const LyricRow<>> rows);
// reset is called on the plain picture between the showings (a member that zeroes this bar).
void showLineTwice(const LyricLine& line, const TwiceTiming& timing, eng::FiniteAction* reset);
// Fades of 0.2 s.
void showLineInOne(const LyricLine& line, const OneSequenceTiming& timing);
// Fades the previous line out and this one in (0.2 s) while its bar sweeps from 0 in `sweep`.
void handOver(const LyricLine* previous, const LyricLine& line, double sweep);
