// Natives of com.morvantix.test.NativeHelper: a headless GL context for the render thread,
// probes into the library (linked, so they share its engine), bridge calls, and a JVMTI count
// of JNI local references.
#include <jni.h>
#include <jvmti.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/app_delegate.hpp"
#include "core/global_var.hpp"
#include "core/host_bridge.hpp"
#include "engine/director/director.hpp"
#include "engine/nodes/layer.hpp"
#include "engine/platform/gl/headless_context.hpp"
#include "engine/services/notification_center.hpp"

namespace {

// Owned here from createContext to destroyContext. A second createContext builds the new context
// before the assignment destroys the old one.
std::unique_ptr<eng::HeadlessContext> context;
// Atomic, so a thread other than the one that posts the event can read the count.
std::atomic<int> foregroundPosts{0};
// Only its address matters: it identifies the observer to the notification center, and the value
// is never read.
const int foregroundWatcher = 0;

// Gets the JVMTI environment once and keeps it for later calls. Any failure returns null without
// storing anything, so the next call tries again from the start.
jvmtiEnv* jvmti(JNIEnv* env) {
    static jvmtiEnv* ti = nullptr;
    if (ti) return ti;
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) return nullptr;
    jvmtiEnv* e = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&e), JVMTI_VERSION_1_2) != JNI_OK) return nullptr;
    jvmtiCapabilities caps{};
    // FollowReferences needs this capability, and without it the count would fail with an error.
    caps.can_tag_objects = 1;
    if (e->AddCapabilities(&caps) != JVMTI_ERROR_NONE) return nullptr;
    // Stored only once the capability is granted, so a cached environment is always one that can
    // count.
    ti = e;
    return ti;
}

// Carried through FollowReferences as user data: the thread to look for and the running total.
struct RootCount {
    jlong threadId;
    int count;
};

// Roots only: returning 0 keeps FollowReferences from walking into the heap.
jint JNICALL onReference(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info, jlong, jlong, jlong,
                         jlong*, jlong*, jint, void* data) {
    auto* c = static_cast<RootCount*>(data);
    // Roots of every thread are reported, hence the match on thread id. The kind is tested first
    // because info is a union, and jni_local is meaningful only for this kind.
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info && info->jni_local.thread_id == c->threadId) ++c->count;
    return 0;
}

// Counts the JNI local references the given thread holds at this moment, or returns -1 when JVMTI
// is unavailable or the walk fails. Callers must check for -1 before subtracting two counts.
int countLocalRefs(JNIEnv* env, jlong threadId) {
    jvmtiEnv* ti = jvmti(env);
    if (!ti) return -1;
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = onReference;
    RootCount c{threadId, 0};
    // With no heap filter, class or starting object, the walk begins at the heap roots, which is
    // where local references are reported.
    if (ti->FollowReferences(0, nullptr, nullptr, &callbacks, &c) != JVMTI_ERROR_NONE) return -1;
    return c.count;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_morvantix_test_NativeHelper_createContext(JNIEnv*, jclass, jint w, jint h) {
    context = std::make_unique<eng::HeadlessContext>(w, h);
    return context->ok();
}

JNIEXPORT jboolean JNICALL Java_com_morvantix_test_NativeHelper_recreateContext(JNIEnv*, jclass) {
    // False when no context was created or it was destroyed, as well as when recreate itself
    // fails.
    return context && context->recreate();
}

JNIEXPORT void JNICALL Java_com_morvantix_test_NativeHelper_destroyContext(JNIEnv*, jclass) { context.reset(); }

JNIEXPORT jint JNICALL Java_com_morvantix_test_NativeHelper_delegatesCreated(JNIEnv*, jclass) {
    return AppDelegate::createdCount();
}

JNIEXPORT void JNICALL Java_com_morvantix_test_NativeHelper_watchForeground(JNIEnv*, jclass) {
    eng::NotificationCenter::instance().addObserver(&foregroundWatcher, "event_come_to_foreground",
                                                    [](eng::Ref*) { ++foregroundPosts; });
}

JNIEXPORT jint JNICALL Java_com_morvantix_test_NativeHelper_foregroundPosts(JNIEnv*, jclass) {
    return foregroundPosts.load();
}

JNIEXPORT jstring JNICALL Java_com_morvantix_test_NativeHelper_runningLayer(JNIEnv* env, jclass) {
    eng::Scene* scene = eng::Director::instance().runningScene();
    // Null tells the test that no scene is running or that it has no children yet; otherwise the
    // first child stands for the layer.
    if (!scene || scene->children().empty()) return nullptr;
    return env->NewStringUTF(scene->children()[0]->className().c_str());
}

JNIEXPORT jlong JNICALL Java_com_morvantix_test_NativeHelper_runningScene(JNIEnv*, jclass) {
    // The address serves only as an identity to compare between calls; 0 means no running scene.
    return static_cast<jlong>(reinterpret_cast<intptr_t>(eng::Director::instance().runningScene()));
}

JNIEXPORT jboolean JNICALL Java_com_morvantix_test_NativeHelper_isAnimating(JNIEnv*, jclass) {
    return eng::Director::instance().isAnimating();
}

JNIEXPORT jboolean JNICALL Java_com_morvantix_test_NativeHelper_bannerFlag(JNIEnv*, jclass) {
    return GlobalVar::bannerAdsLoaded.load();
}

JNIEXPORT jboolean JNICALL Java_com_morvantix_test_NativeHelper_isTablet(JNIEnv*, jclass) { return isTablet(); }

JNIEXPORT jstring JNICALL Java_com_morvantix_test_NativeHelper_packageName(JNIEnv* env, jclass) {
    std::string name = getPackageName();
    // The test compares Java strings, so hand the UTF-8 back through a byte array and String.
    jbyteArray bytes = env->NewByteArray(jsize(name.size()));
    env->SetByteArrayRegion(bytes, 0, jsize(name.size()), reinterpret_cast<const jbyte*>(name.data()));
    jclass stringClass = env->FindClass("java/lang/String");
    // NewStringUTF expects modified UTF-8, which encodes characters beyond U+FFFF differently, so
    // the String(byte[], charset) constructor decodes the standard form instead.
    jmethodID ctor = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    jstring charset = env->NewStringUTF("UTF-8");
    auto s = static_cast<jstring>(env->NewObject(stringClass, ctor, bytes, charset));
    // The helpers are dropped at once, leaving the returned string as the one local reference made
    // here that is still held.
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    env->DeleteLocalRef(bytes);
    return s;
}

JNIEXPORT jboolean JNICALL Java_com_morvantix_test_NativeHelper_isRectangleLoaded(JNIEnv*, jclass) {
    return isRectangleLoaded();
}

JNIEXPORT jfloat JNICALL Java_com_morvantix_test_NativeHelper_volume(JNIEnv*, jclass) { return getVolume(); }

JNIEXPORT void JNICALL Java_com_morvantix_test_NativeHelper_logEventBytes(JNIEnv* env, jclass, jbyteArray utf8) {
    // A null array is passed on as a null pointer, so the test can reach that case of logEvent
    // too.
    if (!utf8) {
        logEvent(nullptr);
        return;
    }
    // The extra zero byte ends the C string: 5 bytes make a 6-byte buffer of which 5 are filled,
    // and an empty array gives "". Taking raw bytes lets a test send text that no Java string
    // would encode to.
    std::vector<char> text(std::size_t(env->GetArrayLength(utf8)) + 1, '\0');
    env->GetByteArrayRegion(utf8, 0, jsize(text.size() - 1), reinterpret_cast<jbyte*>(text.data()));
    logEvent(text.data());
}

JNIEXPORT void JNICALL Java_com_morvantix_test_NativeHelper_shareFB(JNIEnv*, jclass) { shareFB(); }

JNIEXPORT void JNICALL Java_com_morvantix_test_NativeHelper_callAll(JNIEnv* env, jclass, jstring text) {
    const char* s = env->GetStringUTFChars(text, nullptr);
    // Copied and released before the bridge calls, so the JNI characters are not held while they
    // run. A null from GetStringUTFChars becomes an empty text.
    std::string t = s ? s : "";
    if (s) env->ReleaseStringUTFChars(text, s);
    showBanner(); hideBanner(); showRectangleAds(); hideRectangleAds(); loadAds();
    showVideo(1, 2, t.c_str()); changeBannerToTop(); changeBannerToBottom(); showInterstitial();
    showCrossPromotion(); showCloseAds(); logEvent(t.c_str()); shareFB(); showRate(); showFacebook();
    showTwitter(); showUrl(t.c_str()); showMore(); showMail(); openOtherApps(t.c_str()); restartApp();
    setVolume(0.5f); getVolume(); isBannerLoaded(); isRectangleLoaded(); isTablet(); getPackageName();
    copyScreenShot(); shareScreenShot(); shareIntent(); sendScreenShotToEmail();
}

JNIEXPORT jboolean JNICALL Java_com_morvantix_test_NativeHelper_exceptionPending(JNIEnv* env, jclass) {
    return env->ExceptionCheck();
}

JNIEXPORT jint JNICALL Java_com_morvantix_test_NativeHelper_localRefs(JNIEnv* env, jclass, jlong threadId) {
    return countLocalRefs(env, threadId);
}

// Checks the counter itself by making a known number of references: with 3 held before and n = 5,
// the second count should be 8 and the result 5. The threadId must be the calling thread's, since
// the probes belong to it.
JNIEXPORT jint JNICALL Java_com_morvantix_test_NativeHelper_localRefsWith(JNIEnv* env, jclass, jint n, jlong threadId) {
    // Reserves room for the n probes with 16 to spare, as the VM guarantees only a small number of
    // local references by default.
    if (env->EnsureLocalCapacity(n + 16) != JNI_OK) return -1;
    int before = countLocalRefs(env, threadId);
    std::vector<jobject> made;
    for (int i = 0; i < n; ++i) made.push_back(env->NewStringUTF("probe"));
    int after = countLocalRefs(env, threadId);
    // Released only after the second count, or the probes would not show in it.
    for (jobject o : made) env->DeleteLocalRef(o);
    return before < 0 || after < 0 ? -1 : after - before;
}

// Reports how many local references remain after a run of bridge calls, so 0 means they left none
// behind on that thread.
JNIEXPORT jint JNICALL Java_com_morvantix_test_NativeHelper_localRefDelta(JNIEnv* env, jclass, jint calls, jlong threadId) {
    int before = countLocalRefs(env, threadId);
    for (int i = 0; i < calls; ++i) {
        // Takes the six calls in turn, so calls = 12 makes each of them twice and fewer than 6
        // leaves some out.
        switch (i % 6) {
        case 0: isTablet(); break;
        case 1: getPackageName(); break;
        case 2: logEvent("SceneSplash"); break;
        case 3: showVideo(1, 2, "x"); break;
        case 4: getVolume(); break;
        default: showBanner(); break;
        }
    }
    int after = countLocalRefs(env, threadId);
    // The difference can itself be negative, so failure is -9999 here rather than -1, which could
    // be a real result.
    return before < 0 || after < 0 ? -9999 : after - before;
}

}  // extern "C"
