#pragma once
// Moves and bursts that more than one song uses, written once.
#include "engine/actions/actions.hpp"
#include "engine/base/color.hpp"
#include "engine/base/geometry.hpp"
#include "engine/nodes/node.hpp"
#include "engine/particles/particle_look.hpp"

// A pair of clouds kept 1024 points apart (a screen width) drifting right for ever: the leading
// cloud crosses in `period`, jumps back 2048 unseen and crosses again; the trailing one crosses
// twice, then jumps back. Together they always fill the sky's width.
eng::Action* cloudLeading(double period);
eng::Action* cloudTrailing(double period);

// One such pair in a song's cast: its leading and trailing cloud and the seconds a crossing takes.
template <class Member>
struct CloudPair {
    Member leading, trailing;
    double period;
};
// Starts the pair drifting.
void driftCloudPair(eng::Node* leading, eng::Node* trailing, double period);

// A burst of crystals from a flower head: the explosion preset emitting for `duration`, one
// colour, spinning, removed when it has finished.
eng::ParticleLook crystalBurst(eng::Point at, eng::Color4F colour, float spin, float duration);
