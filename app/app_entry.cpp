/*
 * Turns a host's surface and lifecycle reports into calls on the director, the GL layer and the
 * shared Application; whether the director already has a GL view decides between launching and
 * restoring.
 */
#include "app/app_entry.hpp"

#include "app/scene_table.hpp"
#include "core/app_delegate.hpp"
#include "engine/director/director.hpp"
#include "engine/render/gl_state.hpp"
#include "engine/render/gl_view.hpp"
#include "engine/services/notification_center.hpp"

void singalongNativeInit(int width, int height) {
    eng::Director& director = eng::Director::instance();
    if (!director.openGLView()) {
        eng::GLView::sharedOpenGLView().setFrameSize(static_cast<float>(width), static_cast<float>(height));
        installAppScenes();
        // Kept for the process through Application::sharedApplication(); never deleted.
        if (!Application::sharedApplication()) new AppDelegate;
        Application::sharedApplication()->run();
        return;
    }
    // A re-created context holds none of the old GL objects, so the cached state is dropped before
    // anything is rebuilt, and listeners are told only after the textures are reloaded.
    eng::gl::invalidateStateCache();
    eng::gl::reloadDefaultShaders();
    eng::gl::reinitDrawingPrimitives();
    eng::gl::reloadAllTextures();
    eng::NotificationCenter::instance().postNotification("event_come_to_foreground", nullptr);
    director.setGLDefaultValues();
}

void singalongEnterBackground() {
    if (Application* app = Application::sharedApplication()) app->applicationDidEnterBackground();
}

void singalongEnterForeground() {
    if (Application* app = Application::sharedApplication()) app->applicationWillEnterForeground();
}
