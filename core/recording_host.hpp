#pragma once
// A host that records every call it gets as {method, signature, args} and answers value methods
// with false, 0 or "" unless told otherwise; methods can be marked missing. Used by the desktop
// and headless hosts (which print or trace each call) and by scene tests.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/host.hpp"

struct HostCall {
    std::string method;
    std::string signature;
    std::vector<HostArg> args;
    std::string text() const { return describeCall(method, args); }
};

class RecordingHost : public Host {
public:
    std::optional<HostValue> callStatic(const char* method, const char* signature,
                                        std::span<const HostArg> args) override;

    // What a value method answers; a string nullopt answers a null Java string.
    void setBool(const std::string& method, bool value) { bools_[method] = value; }
    void setFloat(const std::string& method, float value) { floats_[method] = value; }
    void setString(const std::string& method, std::optional<std::string> value) { strings_[method] = std::move(value); }
    // A missing method is not called and not recorded, as on a host that lacks it.
    void setMissing(const std::string& method, bool missing = true);

    // Off: calls are answered and passed to onCall but not kept, for hosts that only print or
    // trace them over a long session. On by default.
    void setKeepCalls(bool keep) { keepCalls_ = keep; }
    const std::vector<HostCall>& calls() const { return calls_; }
    // The text() of every call from index `since` on.
    std::vector<std::string> callTexts(std::size_t since = 0) const;
    int count(const std::string& method, std::size_t since = 0) const;
    void clear() { calls_.clear(); }

    // Called after each recorded call (console lines, trace lines).
    std::function<void(const HostCall&)> onCall;

private:
    std::vector<HostCall> calls_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::optional<std::string>> strings_;
    std::set<std::string> missing_;
    bool keepCalls_ = true;
};
