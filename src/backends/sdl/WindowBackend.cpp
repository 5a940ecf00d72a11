/*
 * Runs the engine in an SDL window, turning SDL events into the world's FrameInput and pacing the
 * frames. create builds window, renderer, World and UiRenderer in order of dependency and gives
 * World two callbacks: one pumps events and then feeds the event system and focus manager, the
 * other lays out, draws, saves a requested screenshot and presents. runFrame runs one world frame
 * and sleeps until the next is due. Pointer positions are passed on in pixels, so updateDisplay
 * has to keep pixelsPerPoint_ and Display current.
 */
#include "backends/sdl/WindowBackend.h"

#include "backends/sdl/SdlMedia.h"
#include "backends/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/node/EventSystem.h"
#include "engine/node/FocusManager.h"
#include "engine/node/Layout.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/World.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Letters rely on KeyCode running consecutively from A, as SDL's codes do: SDLK_c gives A + 2.
// Keys not listed give Unknown, for which translate adds no key event.
KeyCode keyCodeOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    default: return KeyCode::Unknown;
    }
}

// Touch fingers get pointer ids above the mouse's 0, stable while the finger is down.
int pointerIdOf(SDL_FingerID finger) { return 1 + static_cast<int>(finger & 0x3fffffff); }

} // namespace

std::unique_ptr<WindowBackend> WindowBackend::create(const Config& config) {
    installSdlMedia();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // Touches stay touches and the mouse stays the mouse: no synthetic copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // From here on an early return destroys the half-built backend, and its destructor releases
    // the window and the subsystems.
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    b->config_ = config;
    b->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window_) {
        Log::error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // Vsync is off, so the sleep in runFrame sets the pace.
    b->renderer_ = SdlRenderer::forWindow(b->window_, false);
    if (!b->renderer_) return nullptr;
    b->world_ = std::make_unique<World>(std::make_unique<SteadyClock>());
    b->eventSystem_ = std::make_unique<EventSystem>();
    b->focus_ = std::make_unique<FocusManager>();
    // Needs the renderer to exist, since it asks for the output size of the window's renderer.
    b->updateDisplay();
    b->ui_ = std::make_unique<UiRenderer>(*b->renderer_);
    // The callbacks hold a plain pointer, which stays good because the backend owns the World that
    // stores them.
    WindowBackend* self = b.get();
    b->world_->inputPhase = [self] {
        // Pumping comes first: a resize event updates Display, and the screen size read next has
        // to be the new one.
        self->pumpEvents();
        Vec2 screen{static_cast<float>(Display::width()), static_cast<float>(Display::height())};
        self->eventSystem_->process(*self->world_, self->world_->input(), screen);
        self->focus_->process(*self->world_, self->world_->input());
    };
    b->world_->layoutAndRenderPhase = [self] {
        Renderer& r = self->ui_->renderer();
        runLayout(*self->world_, {static_cast<float>(r.outputWidth()), static_cast<float>(r.outputHeight())});
        r.clear(self->ui_->clearColor);
        self->ui_->draw(*self->world_);
        if (!self->screenshotPath_.empty()) {
            // Read back before presenting: afterwards the back buffer's content is undefined.
            Bitmap shot = r.readPixels();
            // Clearing the path afterwards makes a request good for one frame; its outcome stays
            // in screenshotOk_.
            self->screenshotOk_ = !shot.empty() && shot.savePng(self->screenshotPath_);
            self->screenshotPath_.clear();
        }
        r.present();
        self->ui_->endFrame();
    };
    b->nextFrameAt_ = steadySeconds();
    return b;
}

// UiRenderer refers to the renderer, and the renderer needs its window, so they go in that order.
// The resets are explicit because members are otherwise destroyed after this body, when the window
// would already be gone.
WindowBackend::~WindowBackend() {
    ui_.reset();
    focus_.reset();
    eventSystem_.reset();
    world_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::updateDisplay() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    // On a high-density screen the window size is in points and the output in pixels: 2000 pixels
    // over 1000 points gives 2, and the fallback density below becomes 192. A zero width gives 1.
    pixelsPerPoint_ = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) ddpi = 96.0f * pixelsPerPoint_;
    Display::set(pw, ph, ddpi);
}

void WindowBackend::pumpEvents() {
    FrameInput& in = world_->input();
    // A pending back press is moved into this frame's input and cleared, so it is reported in one
    // frame only.
    if (backPending_) in.backKeyDown = true;
    backPending_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e);
}

void WindowBackend::translate(const SDL_Event& e) {
    FrameInput& in = world_->input();
    // Mouse events come in window points: (120, 50) at 2 pixels per point becomes (240, 100).
    auto toPixels = [this](float x, float y) { return Vec2{x * pixelsPerPoint_, y * pixelsPerPoint_}; };
    switch (e.type) {
    case SDL_QUIT:
        // Closing the window is the desktop's way of leaving: report it as a pause, so what a
        // phone would save on going to the background is saved here too.
        AppLifecycle::setPaused(true);
        quit_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        AppLifecycle::setPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        AppLifecycle::setPaused(false);
        break;
    case SDL_WINDOWEVENT:
        // Moving to another display can change the density without the user resizing anything, so
        // both events refresh the scale.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
            updateDisplay();
        else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            AppLifecycle::setPaused(true);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
            AppLifecycle::setPaused(false);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            in.pointerEvents.push_back({0, PointerPhase::Down, toPixels(float(e.button.x), float(e.button.y))});
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // A release whose press was not seen here is dropped, so each mouse Up follows a Down.
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            in.pointerEvents.push_back({0, PointerPhase::Up, toPixels(float(e.button.x), float(e.button.y))});
        }
        break;
    case SDL_MOUSEMOTION:
        in.pointerEvents.push_back({0, PointerPhase::Move, toPixels(float(e.motion.x), float(e.motion.y))});
        break;
    case SDL_MOUSEWHEEL: {
        // Notches with fractions from touchpads; "natural" scrolling reports flipped values.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        in.scrollEvents.push_back({toPixels(float(e.wheel.mouseX), float(e.wheel.mouseY)),
                                   {e.wheel.preciseX * flip, e.wheel.preciseY * flip}});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Finger positions are 0..1 of the window.
        Vec2 p{e.tfinger.x * static_cast<float>(Display::width()), e.tfinger.y * static_cast<float>(Display::height())};
        PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                             : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                      : PointerPhase::Move;
        in.pointerEvents.push_back({pointerIdOf(e.tfinger.fingerId), phase, p});
        break;
    }
    case SDL_KEYDOWN:
        // Escape counts both as the back key and as a key event. Holding it down repeats the key
        // event but not the back press.
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            if (!e.key.repeat) in.backKeyDown = true;
        }
        if (KeyCode k = keyCodeOf(e.key.keysym.sym); k != KeyCode::Unknown)
            in.keyEvents.push_back({k, (e.key.keysym.mod & KMOD_SHIFT) ? KeyModifier::Shift : KeyModifier::None});
        break;
    case SDL_TEXTINPUT:
        // Appended, because several text events can arrive within one frame.
        in.text += e.text.text;
        break;
    default:
        break;
    }
}

void WindowBackend::runFrame() {
    world_->frame();
    // Pacing: sleep until the next frame is due; after a stall, start counting afresh rather
    // than rushing to catch up.
    const double period = config_.targetFrameRate > 0 ? 1.0 / config_.targetFrameRate : 0.0;
    // Advancing by the period instead of from the current time keeps small delays from adding up.
    // At 50 frames per second, a frame due at 10.02 s that finishes at 10.015 sleeps 5 ms.
    nextFrameAt_ += period;
    double now = steadySeconds();
    // More than a period late, the schedule restarts at now: due at 10.02 but finished at 10.10,
    // it moves to 10.10 with no sleep. With no target rate the period is 0 and there is no
    // waiting.
    if (nextFrameAt_ < now - period) nextFrameAt_ = now;
    if (nextFrameAt_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
}

} // namespace engine
