// What the JVM calls: the load hook and the natives of our engine's GameRenderer
// (com.morvantix.engine.GameRenderer), all on the host's rendering thread except the load hook.
#include <jni.h>

#include "app/app_entry.hpp"
#include "core/jvm/jni_host.hpp"
#include "engine/director/director.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/platform/gl/gl_renderer.hpp"
#include "engine/platform/jni/jni_support.hpp"
#include "engine/render/gl_view.hpp"

namespace {

JniHost jniHost;
// Made in the context current at the first initialisation and kept for the process; after a
// context loss it rebuilds its GL objects through the context-loss steps.
eng::GLRenderer* renderer = nullptr;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::jni::setJavaVM(vm);
    Host::setCurrent(&jniHost);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    Host::setCurrent(nullptr);
    eng::jni::setJavaVM(nullptr);
}

JNIEXPORT void JNICALL Java_com_morvantix_engine_GameRenderer_nativeInit(JNIEnv*, jobject, jint width, jint height) {
    if (!renderer) {
        renderer = new eng::GLRenderer(eng::GLView::sharedOpenGLView());
        eng::Director::instance().setRenderer(renderer);
    }
    singalongNativeInit(width, height);
}

JNIEXPORT void JNICALL Java_com_morvantix_engine_GameRenderer_nativeRender(JNIEnv*, jobject, jdouble dt) {
    eng::Director::instance().mainLoop(dt);
}

JNIEXPORT void JNICALL Java_com_morvantix_engine_GameRenderer_nativeOnPause(JNIEnv*, jobject) {
    singalongEnterBackground();
}

JNIEXPORT void JNICALL Java_com_morvantix_engine_GameRenderer_nativeOnResume(JNIEnv*, jobject) {
    singalongEnterForeground();
}

// phase: 0 began, 1 moved, 2 ended, 3 cancelled; pixels with the origin top left.
JNIEXPORT void JNICALL Java_com_morvantix_engine_GameRenderer_nativeTouch(JNIEnv*, jobject, jint phase, jint id,
                                                                        jfloat x, jfloat y) {
    if (phase < 0 || phase > 3) return;
    eng::TouchDispatcher::instance().queueTouchPixels(static_cast<eng::TouchPhase>(phase), id, x, y);
}

JNIEXPORT void JNICALL Java_com_morvantix_engine_GameRenderer_nativeKeyBack(JNIEnv*, jobject) {
    eng::BackKeyDispatcher::instance().queueBack();
}

JNIEXPORT jboolean JNICALL Java_com_morvantix_engine_GameRenderer_nativeHasEnded(JNIEnv*, jobject) {
    return eng::Director::instance().hasEnded() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
