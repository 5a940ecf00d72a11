/*
 * Polls the display size on a countdown and signals listeners when either side has changed.
 */
#include "assets/ScreenResolutionChangeNotifier.h"

#include "assets/ScreenHelper.h"
#include "engine/World.h"
#include "engine/render/Display.h"

namespace game {

engine::Signal<>& ScreenResolutionChangeNotifier::ResolutionDidChange() {
    static engine::Signal<> event;
    return event;
}

void ScreenResolutionChangeNotifier::OnSingletonCreated() {
    // Recording the size here keeps the first check from reporting the starting size as a change.
    screenWidth = engine::Display::width();
    screenHeight = engine::Display::height();
    periodCounter = checkPeriod;
}

void ScreenResolutionChangeNotifier::update() {
    periodCounter -= engine::time().deltaTime();
    // With a period of 0, any frame whose delta time is above zero takes the counter below zero
    // and so runs the check.
    if (periodCounter >= 0) return;
    periodCounter = checkPeriod;
    const int w = engine::Display::width(), h = engine::Display::height();
    if (w == screenWidth && h == screenHeight) return;
    screenWidth = w;
    screenHeight = h;
    ScreenHelper::ResetScreenDiagonal();
    ResolutionDidChange().emit();
}

} // namespace game
