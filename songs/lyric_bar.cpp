/*
 * Turns timing records into timed actions on a line's plain picture and on the bar that wipes the
 * highlight over it. The two nodes run separate actions side by side, so only matching times in
 * the record keep them together. A sweep starts from the bar's current percentage, which is why
 * the showing functions zero it first.
 */
#include "songs/lyric_bar.hpp"

#include <vector>

using namespace eng::act;

namespace {

// A line that starts with its frame has no delay in front.
A startingAt(double s, const std::vector<A>& members) {
    return eng::act::after(s, members.size() == 1 ? members.front() : seq(members));
}

}  // namespace

A sweepAction(const Sweep& sweep) {
    // With t2 at 0 the pause is ignored and the bar stops at p1. Otherwise Sweep{2, 40, 0.5, 3}
    // reaches 40 at 2 s, waits until 2.5 s and is full at 5.5 s.
    if (sweep.t2 <= 0) return progressTo(sweep.t1, sweep.p1);
    std::vector<A> stages{progressTo(sweep.t1, sweep.p1)};
    if (sweep.pause > 0) stages.push_back(delay(sweep.pause));
    stages.push_back(progressTo(sweep.t2, 100));
    return seq(stages);
}

A resetBar(const LyricLine& line) {
    eng::ProgressBar* bar = line.bar;
    return call([bar] { bar->setPercentage(0); });
}

// Does not touch the bar, so it also works on a line whose bar is still null.
void hideLine(const LyricLine& line) {
    line.plain->setOpacity(0);
    line.highlight->setOpacity(0);
}

void hideLines(std::span<const LyricLine> lines) {
    for (const LyricLine& line : lines) hideLine(line);
}

void showLines(std::span<const LyricLine> lines, std::span<const LyricRow<>> rows) {
    for (std::size_t i = 0; i < rows.size() && i < lines.size(); ++i) showLine(lines[i], rows[i].timing);
}

void showLine(const LyricLine& line, const LyricTiming& t, A barTail) {
    line.bar->setPercentage(0);
    line.plain->runAction(startingAt(t.s, {fadeIn(0), delay(t.hold), fadeOut(t.out)}));
    std::vector<A> barFade{fadeIn(0), delay(t.hold), fadeOut(t.out)};
    if (barTail) barFade.push_back(barTail);
    line.bar->runAction(startingAt(t.s, barFade));
    line.bar->runAction(startingAt(t.s, {sweepAction(t.sweep)}));
}

void showLineTwice(const LyricLine& line, const TwiceTiming& t, A reset) {
    line.bar->setPercentage(0);
    line.plain->runAction(startingAt(t.s, {fadeIn(0), delay(t.hold1), fadeOut(t.blink), reset, fadeIn(t.blink),
                                      delay(t.hold2), fadeOut(t.out)}));
    line.bar->runAction(
        startingAt(t.s, {fadeIn(0), delay(t.hold1), fadeOut(t.blink), fadeIn(t.blink), delay(t.hold2), fadeOut(t.out)}));
    // The second sweep also ends at 100, so it moves only because reset empties the bar at hold1 +
    // blink; sweep1 + pause must not be shorter than that.
    line.bar->runAction(startingAt(t.s, {progressTo(t.sweep1, 100), delay(t.pause), progressTo(t.sweep2, 100)}));
}

void showLineInOne(const LyricLine& line, const OneSequenceTiming& t) {
    line.bar->setPercentage(0);
    line.plain->runAction(startingAt(t.s, {fadeIn(0.2), delay(t.hold), fadeOut(0.2)}));
    // Both nodes fade out together when hold equals the sweep's length plus holdAfter: a 3 s sweep
    // with holdAfter 1 needs hold 4.
    line.bar->runAction(startingAt(t.s, {fadeIn(0.2), sweepAction(t.sweep), delay(t.holdAfter), fadeOut(0.2)}));
}

void handOver(const LyricLine* previous, const LyricLine& line, double sweep) {
    if (previous) {
        previous->plain->runAction(fadeOut(0.2));
        previous->bar->runAction(fadeOut(0.2));
    }
    line.plain->runAction(fadeIn(0.2));
    line.bar->setPercentage(0);
    line.bar->runAction(spawn({fadeIn(0.2), progressTo(sweep, 100)}));
}
