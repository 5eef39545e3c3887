// The GUI overlay: the engine's GUI context, its OpenGL 3 back end, the font
// and key map, the mouse state the GUI sees, and the pass that draws the
// GUI over each frame after the workspaces.
#pragma once

#include <cstdint>
#include <string>

struct ImGuiContext;
struct SDL_Window;
namespace Ogre {
class RenderSystem;
class RenderTarget;
}  // namespace Ogre
namespace morvo::ogre1 {
struct GuiPass;
}

namespace morvo::engine {

class Overlay {
public:
    // The GUI context is created at once: the host may set GUI state before
    // the engine starts.
    Overlay();
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Starts the back end, loads the font from `dataFolder` (data_folder.h;
    // the built-in one when the file is unusable; either drawn with
    // FreeType), keeps the GUI's layout file there and maps SDL scancodes to
    // the GUI's keys.
    // The font from dataFolder; the layout file in writeFolder.
    void start(const std::string& dataFolder, const std::string& writeFolder);
    // The back end holds GL objects: stop it while the renderer's GL context
    // is alive. The pass goes first.
    void releasePass();
    void stopBackend();
    void destroyContext();
    bool backendStarted() const { return backendStarted_; }
    ogre1::GuiPass* pass() const { return pass_; }
    ImGuiContext* context() const { return context_; }

    // A button press seen as an event (SDL numbering); the GUI sees it in
    // the next poll even if the button is up again by then.
    void notePress(uint8_t sdlButton);
    // Game input mode begins or ends: presses not yet polled are dropped, and
    // a button held now reads as up to the GUI until it is released.
    void consumePresses();
    // GUI numbering: 0 left, 1 right, 2 middle.
    bool pressPending(int guiButton) const { return pressed_[guiButton]; }
    // Cursor and buttons for the GUI's next frame.
    void pollMouse(SDL_Window* window);

    // A GUI frame: the host's GUI callback runs between begin and the
    // "Frame Stats" window. The window itself is made, empty, at the first
    // begin, before the host's GUI: the GUI library cannot put a window that
    // first appears after a modal opened in the same frame behind that modal,
    // and aborts.
    void beginFrame(float deltaTime, float width, float height);
    void addFrameStats();
    // Called from the renderer's frame callback: ends the GUI frame and draws
    // it into `window` without clearing.
    void draw(Ogre::RenderSystem* renderSystem, Ogre::RenderTarget* window);

private:
    ImGuiContext* context_ = nullptr;
    void createFrameStats();
    // The layout file's name the GUI library points at, until the context goes.
    std::string layoutFile_;
    bool backendStarted_ = false;
    ogre1::GuiPass* pass_ = nullptr;
    bool pressed_[3] = {false, false, false};
    bool consumed_[3] = {false, false, false};
};

}  // namespace morvo::engine
