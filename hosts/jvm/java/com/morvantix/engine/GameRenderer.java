package com.morvantix.engine;

/**
 * The engine's renderer as the Java host drives it: every method runs on the host's rendering
 * thread, with that thread's GL context current. nativeInit comes each time a drawing surface
 * exists (at first start and again after the context was lost).
 */
public class GameRenderer {
    /** Surface size in pixels. */
    public native void nativeInit(int width, int height);

    /** One frame; dt in seconds since the last one. */
    public native void nativeRender(double dt);

    public native void nativeOnPause();

    public native void nativeOnResume();

    /** phase: 0 began, 1 moved, 2 ended, 3 cancelled; pixels with the origin top left. */
    public native void nativeTouch(int phase, int id, float x, float y);

    public native void nativeKeyBack();

    /** True once the application asked to end. */
    public native boolean nativeHasEnded();
}
