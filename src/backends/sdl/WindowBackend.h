#pragma once
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Bitmap;
class EventSystem;
class FocusManager;
class SdlRenderer;
class UiRenderer;
class World;

// The game in a real window: a resizable portrait window (high-DPI aware), SDL's accelerated
// renderer (software when there is none), mouse and touch as pointer events, the keyboard as
// key and text events, Escape and the Android back key as the back key, and frames paced to a
// target rate on a steady clock.
class WindowBackend {
public:
    struct Config {
        int width = 540;   // window size in screen points; the drawable may have more pixels
        int height = 960;
        double targetFrameRate = 60.0;
        std::string title = "Letterbloom";
    };

    // Null (with an error line) when there is no display or no renderer.
    static std::unique_ptr<WindowBackend> create(const Config& config);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    World& world() { return *world_; }
    EventSystem& eventSystem() { return *eventSystem_; }
    // The window was closed (or the program asked to quit).
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    // Frames per second the pacing aims at; 0 or less: as fast as they go.
    void setTargetFrameRate(double fps) { config_.targetFrameRate = fps; }

    // One paced frame: events, the world's frame (which draws and presents), then a wait until
    // the next frame is due.
    void runFrame();
    // The next frame is read back before it is presented and saved as a PNG; false when the
    // renderer cannot read back (the file is then not written).
    void screenshotNextFrame(std::string path) { screenshotPath_ = std::move(path); }
    bool lastScreenshotOk() const { return screenshotOk_; }

private:
    WindowBackend() = default;
    void pumpEvents();
    void translate(const SDL_Event& e);
    void updateDisplay();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<World> world_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<FocusManager> focus_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    Config config_;
    bool quit_ = false;
    bool backPending_ = false;
    bool mouseDown_ = false;
    float pixelsPerPoint_ = 1.0f;
    double nextFrameAt_ = 0.0;
    std::string screenshotPath_;
    bool screenshotOk_ = false;
};

} // namespace engine
