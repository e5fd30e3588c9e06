/*
 * Routes ALSA's error messages into the app log. Messages are counted, with the first one kept,
 * until logGatheredAlsaMessages sums them up in one line; later ones are logged as they come.
 */
#include "hosts/desktop/alsa_log.hpp"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <mutex>
#include <string>

#include "engine/base/log.hpp"

namespace {

std::mutex mutex;
bool gathering = true;
std::string first;
int count = 0;

void toAppLog(const char* file, int line, const char* function, int err, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = eng::formatv(format, args);
    va_end(args);
    if (err) text += std::string(": ") + snd_strerror(err);
    // The handler runs on whichever thread called ALSA, so the lock guards the shared state.
    std::lock_guard<std::mutex> lock(mutex);
    if (!gathering) {
        eng::log("sound: ALSA: %s", text.c_str());
        return;
    }
    if (count++ == 0) first = std::move(text);
}

}  // namespace

void gatherAlsaMessages() { snd_lib_error_set_handler(&toAppLog); }

void logGatheredAlsaMessages() {
    std::lock_guard<std::mutex> lock(mutex);
    // Set before the early return, so later messages are logged directly even if none were
    // gathered.
    gathering = false;
    if (count == 0) return;
    eng::log("sound: ALSA: %d message(s) while the device was opened, the first: %s", count, first.c_str());
}
