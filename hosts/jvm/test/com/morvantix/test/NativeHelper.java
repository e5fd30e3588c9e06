package com.morvantix.test;

/** The test-only native helper: a headless GL context, probes into the library, bridge calls. */
final class NativeHelper {
    private NativeHelper() {}

    /** An EGL pbuffer context made current on the calling thread. */
    static native boolean createContext(int width, int height);
    /** Destroys the context and makes a new one current: a context loss. */
    static native boolean recreateContext();
    static native void destroyContext();

    static native int delegatesCreated();
    /** Starts counting posts of "event_come_to_foreground". */
    static native void watchForeground();
    static native int foregroundPosts();
    static native String runningLayer();
    /** The running scene's identity (its address); 0 for none. */
    static native long runningScene();
    static native boolean isAnimating();
    static native boolean bannerFlag();

    static native boolean isTablet();
    static native String packageName();
    static native boolean isRectangleLoaded();
    static native float volume();
    /** The string as raw bytes (NUL added), or null for a null pointer. */
    static native void logEventBytes(byte[] utf8);
    static native void shareFB();
    /** Every bridge function once, with the given string where one is taken. */
    static native void callAll(String text);
    static native boolean exceptionPending();

    /** JNI local references of the thread now, counted through JVMTI; -1 when unavailable. */
    static native int localRefs(long threadId);
    /** Makes n local references, counts, deletes them: the counter's own check. */
    static native int localRefsWith(int n, long threadId);
    /** Makes `calls` bridge calls within one native frame; the change in local references. */
    static native int localRefDelta(int calls, long threadId);
}
