#include "engine/overlay.h"

#include "engine/startup_faults.h"
#include "platform/imgui186/font_file.h"
#include "platform/ogre1/gui_pass.h"

#include <SDL2/SDL.h>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cstring>
#include <new>

namespace morvo::engine {

namespace {

const char* const kFontFile = "Roboto-Medium.ttf";
// The GUI library's own default name for its layout file.
const char* const kLayoutFile = "imgui.ini";
// SDL's button for each of the GUI's: left, right, middle.
const uint32_t kSdlButtons[3] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
const float kFontSize = 14.0f;

void mapKeys(ImGuiIO& io)
{
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
    io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
    io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
}

}  // namespace

Overlay::Overlay() : context_(ImGui::CreateContext()) {}

Overlay::~Overlay()
{
    releasePass();
    stopBackend();
    destroyContext();
}

void Overlay::start(const std::string& dataFolder, const std::string& writeFolder)
{
    // No Direct3D device exists under OpenGL: the OpenGL 3 back end always.
    ImGui_ImplOpenGL3_Init("#version 130");
    backendStarted_ = true;
    if (morvo::engine::startupFails(morvo::engine::StartupStep::GuiStart))
        throw std::bad_alloc();

    ImGuiIO& io = ImGui::GetIO();
    // A font file that is missing, no regular file, damaged or no font falls
    // back to the built-in font; the GUI library would treat each as a
    // programming error and end the process, so it only gets a font that
    // FreeType has drawn.
    imgui186::drawFontsWithFreeType(io.Fonts);
    imgui186::addFontFile(io.Fonts, (dataFolder + kFontFile).c_str(), kFontSize);
    // The layout file goes with the other files written, unless the host has
    // named another one (or none) on this context before the start.
    if (!writeFolder.empty() && io.IniFilename && std::strcmp(io.IniFilename, kLayoutFile) == 0) {
        layoutFile_ = writeFolder + kLayoutFile;
        io.IniFilename = layoutFile_.c_str();
    }
    mapKeys(io);
}

void Overlay::releasePass()
{
    destroyGuiPass(pass_);
    pass_ = nullptr;
}

void Overlay::stopBackend()
{
    if (backendStarted_) {
        ImGui_ImplOpenGL3_Shutdown();
        backendStarted_ = false;
    }
}

void Overlay::destroyContext()
{
    if (context_) {
        ImGui::DestroyContext(context_);
        context_ = nullptr;
    }
}

void Overlay::notePress(uint8_t sdlButton)
{
    // SDL numbers left, middle, right; the GUI left, right, middle.
    for (int i = 0; i < 3; ++i) {
        if (sdlButton == kSdlButtons[i]) {
            pressed_[i] = true;
            consumed_[i] = false;
        }
    }
}

void Overlay::consumePresses()
{
    const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
    for (int i = 0; i < 3; ++i) {
        pressed_[i] = false;
        consumed_[i] = (buttons & SDL_BUTTON(kSdlButtons[i])) != 0;
    }
}

void Overlay::pollMouse(SDL_Window* window)
{
    ImGuiIO& io = ImGui::GetIO();
    if (io.WantSetMousePos)
        SDL_WarpMouseInWindow(window, static_cast<int>(io.MousePos.x), static_cast<int>(io.MousePos.y));
    else
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);

    int x = 0, y = 0;
    const uint32_t buttons = SDL_GetMouseState(&x, &y);
    // A press seen as an event also counts for this frame, so that a click
    // released before the poll is not lost to the GUI. A button held through
    // a change of game input mode stays up until it is released.
    for (int i = 0; i < 3; ++i) {
        const bool held = (buttons & SDL_BUTTON(kSdlButtons[i])) != 0;
        consumed_[i] = consumed_[i] && held;
        io.MouseDown[i] = pressed_[i] || (held && !consumed_[i]);
        pressed_[i] = false;
    }
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS)
        io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
}

void Overlay::beginFrame(float deltaTime, float width, float height)
{
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = deltaTime;
    io.DisplaySize = ImVec2(width, height);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    createFrameStats();
}

namespace {
const char* const kFrameStats = "Frame Stats";
constexpr ImGuiWindowFlags kFrameStatsFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove;
}  // namespace

void Overlay::createFrameStats()
{
    if (ImGui::FindWindowByName(kFrameStats))
        return;
    ImGui::Begin(kFrameStats, nullptr, kFrameStatsFlags);
    ImGui::End();
}

void Overlay::addFrameStats()
{
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::Begin(kFrameStats, nullptr, kFrameStatsFlags);
    ImGui::Text("Avg. framerate %.3f ms (%.1f FPS)", 1000.0f / io.Framerate, io.Framerate);
    ImGui::End();
}

void Overlay::draw(Ogre::RenderSystem* renderSystem, Ogre::RenderTarget* window)
{
    ImGui::Render();
    if (!pass_)
        pass_ = ogre1::createGuiPass(window);
    beginGuiPass(renderSystem, pass_);
    if (ImDrawData* drawData = ImGui::GetDrawData())
        ImGui_ImplOpenGL3_RenderDrawData(drawData);
    endGuiPass(renderSystem, pass_);
}

}  // namespace morvo::engine
