#include "engine/services/sound_player.hpp"

#include "engine/services/sound_recorder.hpp"

namespace eng {
namespace {
SoundPlayer* g_installed = nullptr;
}  // namespace

SoundPlayer& SoundPlayer::shared() {
    // Silent until a host installs a real player, so scenes never test for a missing one.
    static SoundRecorder silent;
    return g_installed ? *g_installed : silent;
}

void SoundPlayer::setShared(SoundPlayer* player) { g_installed = player; }

}  // namespace eng
