#pragma once
// What a host calls to drive the application: the renderer's native initialisation and the
// lifecycle reports, on the rendering thread. The JVM reaches them through GameRenderer's
// natives; the desktop and headless hosts call them directly. Frames are Director::mainLoop.

// Each time a drawing surface exists (pixels): the first call launches the application, a
// later one (the context was re-created) restores GL state and posts
// "event_come_to_foreground"; nothing is created or restarted then.
void singalongNativeInit(int width, int height);
// Nothing before the first native initialisation.
void singalongEnterBackground();
void singalongEnterForeground();
