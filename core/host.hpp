#pragma once
// The Java host's static wrapper class as the bridge sees it: a static method found by name and
// JNI signature and called with native arguments. Two implementations: JNI into a real JVM
// (JniHost) and RecordingHost for the desktop and headless hosts and for tests.
// The current host is not owned; with none installed every bridge call is a no-op.
#include <optional>
#include <span>
#include <string>
#include <variant>

// Strings are valid UTF-8 (the bridge checks them before they get here).
using HostArg = std::variant<int, float, std::string>;
// What a method returned: nothing ("V" methods, or a null string), a bool, a float or a string.
using HostValue = std::variant<std::monostate, bool, float, std::string>;

class Host {
public:
    virtual ~Host() = default;
    // nullopt when the method is missing or the call failed (then the bridge acts as if missing).
    virtual std::optional<HostValue> callStatic(const char* method, const char* signature,
                                                std::span<const HostArg> args) = 0;

    static Host* current();
    static void setCurrent(Host* host);
};

// The wrapper class in JNI form.
inline constexpr const char* kHostClassPath = "com/morvantix/wrapper/CreativeWrapper";

// The JNI return type letter after ')' ('V', 'Z', 'F', 'L'...); 'V' for a malformed signature.
char hostReturnType(const char* signature);

// "logEvent(\"SceneMenu\")", "showVideo(1, 2, \"x\")": for logs, traces and test expectations.
std::string describeCall(const std::string& method, std::span<const HostArg> args);
