/*
 * Keeps a process-wide pointer to the latest application object, set by the constructor, and
 * forwards frame timing to the director.
 */
#include "core/application.hpp"

#include "engine/base/log.hpp"
#include "engine/director/director.hpp"

namespace {
Application* instance = nullptr;
}

Application::Application() {
    if (instance) eng::log("Application: a second instance replaces the first");
    instance = this;
}

Application::~Application() {
    // An older instance destroyed late must not clear the pointer to its replacement.
    if (instance == this) instance = nullptr;
}

void Application::setAnimationInterval(double seconds) { eng::Director::instance().setAnimationInterval(seconds); }

std::string Application::getCurrentLanguage() { return "en"; }

std::string Application::getTargetPlatform() { return "android"; }

int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

Application* Application::sharedApplication() { return instance; }
