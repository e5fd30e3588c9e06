#include "core/recording_host.hpp"

std::optional<HostValue> RecordingHost::callStatic(const char* method, const char* signature,
                                                   std::span<const HostArg> args) {
    if (missing_.count(method)) return std::nullopt;
    HostCall call{method, signature, {args.begin(), args.end()}};
    if (keepCalls_) calls_.push_back(call);
    // Answer before notifying, so a listener that changes the answers affects the next call only.
    HostValue value;
    switch (hostReturnType(signature)) {
    case 'Z': {
        auto it = bools_.find(method);
        value = it != bools_.end() && it->second;
        break;
    }
    case 'F': {
        auto it = floats_.find(method);
        value = it != floats_.end() ? it->second : 0.0f;
        break;
    }
    case 'L': {
        auto it = strings_.find(method);
        if (it == strings_.end()) {
            value = std::string();
        } else if (it->second) {
            value = *it->second;
        }  // else a null string: monostate
        break;
    }
    default:
        break;
    }
    if (onCall) onCall(call);  // a copy of its own: the listener may call again and grow calls_
    return value;
}

void RecordingHost::setMissing(const std::string& method, bool missing) {
    if (missing) {
        missing_.insert(method);
    } else {
        missing_.erase(method);
    }
}

std::vector<std::string> RecordingHost::callTexts(std::size_t since) const {
    std::vector<std::string> texts;
    for (std::size_t i = since; i < calls_.size(); ++i) texts.push_back(calls_[i].text());
    return texts;
}

int RecordingHost::count(const std::string& method, std::size_t since) const {
    int n = 0;
    for (std::size_t i = since; i < calls_.size(); ++i) n += calls_[i].method == method;
    return n;
}
