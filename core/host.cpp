/*
 * Holds the process's current host pointer and the two helpers that read a JNI signature and
 * render a call as text. The release store pairs with the acquire load, so a thread that sees the
 * pointer also sees the host set up before it.
 */
#include "core/host.hpp"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {
std::atomic<Host*> currentHost{nullptr};
}

Host* Host::current() { return currentHost.load(std::memory_order_acquire); }

void Host::setCurrent(Host* host) { currentHost.store(host, std::memory_order_release); }

char hostReturnType(const char* signature) {
    // For "(F)V" the letter after the last ')' is 'V'.
    const char* close = std::strrchr(signature, ')');
    return close && close[1] ? close[1] : 'V';
}

std::string describeCall(const std::string& method, std::span<const HostArg> args) {
    std::string text = method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        if (const int* n = std::get_if<int>(&args[i])) {
            text += std::to_string(*n);
        } else if (const float* f = std::get_if<float>(&args[i])) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
            text += buf;
        } else {
            text += "\"" + std::get<std::string>(args[i]) + "\"";
        }
    }
    return text + ")";
}
