#pragma once
// The host as a real JVM sees it: each call looks the static method of CreativeWrapper up anew
// through the engine's JNI support, passes the arguments as JNI values and clears any Java
// exception after the lookup and after the call, so none is left pending. Every local
// reference it makes (class, strings, result) is deleted before it returns, so a long-lived
// native thread's local table does not fill.
#include "core/host.hpp"

class JniHost : public Host {
public:
    std::optional<HostValue> callStatic(const char* method, const char* signature,
                                        std::span<const HostArg> args) override;
};
