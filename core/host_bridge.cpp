// One generic path per signature shape; each exported function only names its method.
#include "core/host_bridge.hpp"

#include <array>
#include <optional>

#include "core/host.hpp"
#include "engine/base/log.hpp"
#include "engine/platform/jni/utf16.hpp"

namespace {

// JNI signatures must match the Java declaration exactly, since they are part of the method
// lookup.
constexpr const char* kVoid = "()V";
constexpr const char* kString = "(Ljava/lang/String;)V";

// Every bridge call ends here. No host gives the same nullopt as a missing method, so callers need
// only one fallback path; the void wrappers drop the result.
std::optional<HostValue> invoke(const char* method, const char* signature, std::span<const HostArg> args = {}) {
    Host* host = Host::current();
    if (!host) return std::nullopt;
    return host->callStatic(method, signature, args);
}

// A string for the host: null or malformed UTF-8 skips the call, since the host could not
// receive it faithfully.
std::optional<HostArg> stringArg(const char* method, const char* s) {
    // Tested before the conversion and the std::string below, neither of which should be handed a
    // null pointer.
    if (!s) {
        eng::log("host bridge: %s skipped: null string argument", method);
        return std::nullopt;
    }
    // Only whether the conversion succeeds matters; its UTF-16 result is dropped and the UTF-8
    // text is passed on.
    if (!eng::jni::utf8ToUtf16(s)) {
        eng::log("host bridge: %s skipped: string argument is not valid UTF-8", method);
        return std::nullopt;
    }
    return HostArg(std::string(s));
}

void callVoid(const char* method) { invoke(method, kVoid); }

void callWithString(const char* method, const char* s) {
    // The span views the value inside arg, which lives until the end of the if statement and so
    // outlasts the call.
    if (auto arg = stringArg(method, s)) invoke(method, kString, std::span(&*arg, 1));
}

// The host's answer, or the fallback when there is no host, no method or a reply of another type.
template <class T>
T callFor(const char* method, const char* signature, T fallback) {
    // Kept in a local because r points into it. A null Java string arrives as monostate, get_if
    // then yields null, and getPackageName returns its empty fallback.
    auto v = invoke(method, signature);
    const T* r = v ? std::get_if<T>(&*v) : nullptr;
    return r ? *r : fallback;
}

bool callBool(const char* method) { return callFor(method, "()Z", false); }

}  // namespace

extern "C" {

void showBanner() { callVoid("showBanner"); }
void hideBanner() { callVoid("hideBanner"); }
void showRectangleAds() { callVoid("showRectangleAds"); }
void hideRectangleAds() { callVoid("hideRectangleAds"); }
void loadAds() { callVoid("loadAds"); }

void showVideo(int a, int b, const char* s) {
    auto text = stringArg("showVideo", s);
    if (!text) return;
    // The order must follow the signature: two ints, then the string.
    std::array<HostArg, 3> args{a, b, *text};
    invoke("showVideo", "(IILjava/lang/String;)V", args);
}

void changeBannerToTop() { callVoid("changeBannerToTop"); }
void changeBannerToBottom() { callVoid("changeBannerToBottom"); }
void showInterstitial() { callVoid("showInterstitial"); }
void showCrossPromotion() { callVoid("showCrossPromotion"); }
void showCloseAds() { callVoid("showCloseAds"); }
void logEvent(const char* name) { callWithString("logEvent", name); }
void shareFB() { callVoid("shareFB"); }
void showRate() { callVoid("showRate"); }
void showFacebook() { callVoid("showFacebook"); }
void showTwitter() { callVoid("showTwitter"); }
void showUrl(const char* url) { callWithString("showUrl", url); }
void showMore() { callVoid("showMore"); }
void showMail() { callVoid("showMail"); }
void openOtherApps(const char* id) { callWithString("openOtherApps", id); }
void restartApp() { callVoid("restartApp"); }

void setVolume(float v) {
    // The variant must hold a float to agree with "(F)V", since the JNI host picks the jvalue
    // member from the alternative held.
    HostArg arg = v;
    invoke("setVolume", "(F)V", std::span(&arg, 1));
}

// The fallback's type selects the alternative read from the reply, so it has to be 0.0f and not 0.
float getVolume() { return callFor("getVolume", "()F", 0.0f); }

bool isBannerLoaded() { return callBool("isBannerLoaded"); }
bool isRectangleLoaded() { return callBool("isRectangleLoaded"); }
bool isTablet() { return callBool("isTablet"); }

// An explicit std::string, since a plain literal would deduce a pointer type that HostValue does
// not hold.
std::string getPackageName() { return callFor("getPackageName", "()Ljava/lang/String;", std::string()); }

void copyScreenShot() { callVoid("copyScreenShot"); }
void shareScreenShot() { callVoid("shareScreenShot"); }
void shareIntent() { callVoid("shareIntent"); }
void sendScreenShotToEmail() { callVoid("sendScreenShotToEmail"); }

}  // extern "C"
