/*
 * Brings up SDL, OGRE and ImGui for a host and runs the frame loop. The host calls Engine_Create,
 * Engine_Init, Engine_Run and Engine_Destroy in that order. Each pass of the loop hands key and
 * mouse events to the GUI and, unless the GUI claims them, to the host's callbacks, then runs the
 * update callback and, while the window is visible, renders a frame over which
 * frameRenderingQueued draws the GUI. The inputGameMode flag is shared by these steps and cuts the
 * GUI off from input. Start-up failures leave by exception; a declined configuration dialog makes
 * init() return false.
 */
#include "morvoengine.h"

#include "ogre1_platform.h"
#include "startup_faults.h"
#include "gui_pass.h"
#include "workspace_records.h"

#include <OGRE/OgreConfigFile.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreStringConverter.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <stb/stb_truetype.h>

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreRenderTexture.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/OgreTimer.h>
#include <OGRE/Bites/OgreWindowEventUtilities.h>

#include <cfloat>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

const char* const kWindowTitle = "MorvoEngine v0.1";
const char* const kInitSource = "GraphicsSystem::initialize";
const char* const kSourceFile = "morvoengine";
// Every bit except the selection bit. The cast makes the complement a 32-bit one, whatever type
// the flag macro has.
const uint32_t kDefaultVisibilityFlags = 0xFFFFFFFFu & ~uint32_t(MORVO_SELECTION_VISIBILITY_FLAG);

// Start-up failures carry the source of the start-up and this file's name.
[[noreturn]] void raise(Ogre::Exception::ExceptionCodes code, const char* description, long line)
{
    Ogre::ExceptionFactory::throwException(code, description, kInitSource, kSourceFile, line);
}

// Decodes one UTF-8 sequence at `text` into `codepoint`; returns its length
// (at least 1, so that malformed input still advances). The GUI library's own
// decoder turns characters beyond 0xFFFF into a replacement character; the
// engine drops them instead, so it needs the real code point.
int decodeUtf8(const unsigned char* text, const unsigned char* end, uint32_t& codepoint)
{
    const unsigned char lead = text[0];
    // The lead byte's high bits give the length. A stray continuation byte (0x80 to 0xBF) or a
    // byte from 0xF8 up matches no pattern and gives 0.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text is treated like a bad lead byte: one byte is
    // consumed and nothing past `end` is read.
    if (length == 0 || text + length > end) {
        codepoint = 0xFFFD;
        return 1;
    }
    // Indexed by length, to strip the length marker from the lead byte. Entry 0 only fills the
    // place, since length 0 has returned above.
    static const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    codepoint = lead & leadMask[length];
    for (int i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) {
            codepoint = 0xFFFD;
            // The offending byte is not consumed, so the next call decodes it as the start of a
            // new sequence.
            return i;
        }
        // Each continuation byte adds six bits. For C3 A9 the lead leaves 0x03, shifted to 0xC0,
        // and 0x29 is added, giving 0xE9.
        codepoint = (codepoint << 6) | (text[i] & 0x3F);
    }
    return length;
}

// An injected start-up fault raised inside the renderer: the renderer's
// exception for that kind of failure.
void rendererFault(morvo::StartupStep step, Ogre::Exception::ExceptionCodes code)
{
    // Does nothing unless this step is set to fail. init() calls it just before the real step, so
    // the engine is then in the state that a genuine failure of the step would leave.
    if (morvo::startupFails(step))
        Ogre::ExceptionFactory::throwException(code, "injected start-up fault", "morvo::startupFault",
                                               kSourceFile, __LINE__);
}

// The checks the GUI library makes of a font when it builds its atlas (it
// asserts on the first, fails on the second).
bool fontFileUsable(const char* path)
{
    // A file that cannot be opened needs no test of its own: the stream yields no bytes and the
    // data stays empty.
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (data.empty())
        return false;
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    stbtt_fontinfo info;
    // The offset is negative when the data is not a recognised font, and the short circuit then
    // keeps stbtt_InitFont from being called with it.
    return offset >= 0 && stbtt_InitFont(&info, data.data(), offset) != 0;
}

Ogre::ConfigFile loadResourcesCfg()
{
    // Parsed anew on each call; loadResourceLocations() and registerMaterialSystems() each take
    // their own part of the file. Tab, colon and equals sign all separate a key from its value.
    Ogre::ConfigFile cfg;
    cfg.load("resources.cfg", "\t:=", true);
    return cfg;
}

}  // namespace

// ---------------------------------------------------------------------------
// Start-up rules

std::string configOptionValue(const Ogre::ConfigOptionMap& options, const std::string& name)
{
    // Looked up without inserting: an option the render system lacks reads as
    // "" and the render system's own option map stays as it was.
    auto it = options.find(name);
    // Returned by value, so the text stays valid if the render system's options change later.
    return it == options.end() ? std::string() : it->second.currentValue;
}

VideoMode parseVideoModeValue(const std::string& value)
{
    // The first digit other than 4 starts the width, the first space after it
    // ends it; the height begins three characters later (past " x ").
    const size_t start = value.find_first_of("012356789");
    const size_t widthEnd = start == std::string::npos ? std::string::npos : value.find(' ', start);
    const int32_t width = Ogre::StringConverter::parseInt(value.substr(0, widthEnd), 0);
    // For "1280 x 720" the width ends at position 4, so the height is read from position 7.
    const size_t heightStart = widthEnd == std::string::npos ? 2 : widthEnd + 3;
    // Text that does not parse as a number gives 0, not an error; init() raises a zero size to one
    // before it creates the render window.
    const int32_t height = Ogre::StringConverter::parseInt(value.substr(heightStart), 0);
    return {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
}

VideoMode parseVideoMode(const Ogre::ConfigOptionMap& options)
{
    auto it = options.find("Video Mode");
    // The default covers only a render system without this option. An option that is present goes
    // through the parser, whatever its value.
    if (it == options.end())
        return {1280, 720};
    return parseVideoModeValue(it->second.currentValue);
}

std::string materialDataFolder(const std::string& configured)
{
    // Tested first because back() must not be called on an empty string. The result ends in a
    // slash in every case: "" gives "./", "media" gives "media/", and "media/" stays as it is.
    if (configured.empty())
        return "./";
    if (configured.back() != '/')
        return configured + "/";
    return configured;
}

void loadResourceLocations()
{
    Ogre::ConfigFile cfg = loadResourcesCfg();
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const auto& section : cfg.getSettingsBySection()) {
        // This section holds the data folder that registerMaterialSystems() reads, not resource
        // locations.
        if (section.first == "Hlms")
            continue;
        // The key is the location type, the value its path and the section its resource group:
        // "FileSystem=./media" under [General] adds that folder to General. Locations are added
        // read-only and without their subfolders.
        for (const auto& setting : section.second)
            groups.addResourceLocation(setting.second, setting.first, section.first, false, true);
    }
}

void registerMaterialSystems(Engine*)
{
    Ogre::ConfigFile cfg = loadResourcesCfg();
    // A missing entry reads as "", which materialDataFolder() turns into the current directory.
    const std::string dataFolder =
        materialDataFolder(cfg.getSetting("DoNotUseAsResource", "Hlms", ""));
    morvo::startShaderGenerator(dataFolder);
}

// ---------------------------------------------------------------------------
// Engine

bool Engine::init()
{
    using morvo::StartupStep;
    // The injected fault is tested first, so SDL_Init is not called at all when it is set.
    if (morvo::startupFails(StartupStep::SdlInit) ||
        SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER |
                 SDL_INIT_EVENTS) != 0)
        raise(Ogre::Exception::ERR_INTERNAL_ERROR, "Cannot initialize SDL2!", __LINE__);

    // Made before the root, because Ogre::Root creates a log manager of its own when none exists.
    // A log manager that someone else has already made is used as it is and is not owned here.
    if (!logManager && !Ogre::LogManager::getSingletonPtr())
        logManager = morvo::createFileOnlyLog("Ogre.log");
    rendererFault(StartupStep::Root, Ogre::Exception::ERR_INTERNAL_ERROR);
    root = new Ogre::Root("plugins.cfg", "ogre.cfg", "Ogre.log");

    // Declining the dialog is not an error: the root is deleted and nulled and init() returns
    // false. Engine_Run() recognises this state by the null root.
    if (morvo::startupFails(StartupStep::Dialog) || !morvo::showConfigDialog(root)) {
        delete root;
        root = nullptr;
        return false;
    }

    // False means that OGRE opens no window itself; the render window is created further down on
    // the window SDL makes.
    root->initialise(false, "OGRE Render Window", "");
    // Registers this engine for frame events, through which frameRenderingQueued() is called in
    // every rendered frame.
    root->addFrameListener(this);

    const Ogre::ConfigOptionMap& options = root->getRenderSystem()->getConfigOptions();
    const VideoMode mode = parseVideoMode(options);
    const bool fullScreen =
        Ogre::StringConverter::parseBool(configOptionValue(options, "Full Screen"), false);

    // Both cases name display 0, so the window opens on the first display whether it is full
    // screen or not.
    const int position = fullScreen ? SDL_WINDOWPOS_UNDEFINED_DISPLAY(0) : SDL_WINDOWPOS_CENTERED_DISPLAY(0);
    // A failed creation leaves sdlWindow null and is not reported here; the window-manager query
    // below then fails and raises the exception.
    if (!morvo::startupFails(StartupStep::Window))
        sdlWindow = SDL_CreateWindow(kWindowTitle, position, position, static_cast<int>(mode.width),
                                     static_cast<int>(mode.height),
                                     SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE |
                                         (fullScreen ? SDL_WINDOW_FULLSCREEN : 0));

    SDL_SysWMinfo wmInfo;
    // SDL requires the version to be filled in before the query, to know which layout of the
    // structure the caller was built with.
    SDL_VERSION(&wmInfo.version);
    if (morvo::startupFails(StartupStep::WmQuery) || SDL_GetWindowWMInfo(sdlWindow, &wmInfo) == SDL_FALSE)
        raise(Ogre::Exception::ERR_INTERNAL_ERROR, "Couldn't get WM Info! (SDL2)", __LINE__);
    // The code below reads the X11 member of the info union, which is valid only for this
    // subsystem.
    if (wmInfo.subsystem != SDL_SYSWM_X11)
        raise(Ogre::Exception::ERR_NOT_IMPLEMENTED, "Unexpected WM! (SDL2)", __LINE__);

    {
        Ogre::NameValuePairList params;
        // The renderer receives SDL's window as its X11 id in decimal text, since creation
        // parameters are strings.
        params[morvo::nativeWindowParameter()] =
            Ogre::StringConverter::toString(static_cast<unsigned long>(wmInfo.info.x11.window));
        params["title"] = kWindowTitle;
        params["gamma"] = "true";
        params["MSAA"] = configOptionValue(options, "MSAA");
        params["vsync"] = configOptionValue(options, "VSync");
        params["reverse_depth"] = "Yes";
        rendererFault(StartupStep::RenderWindow, Ogre::Exception::ERR_RENDERINGAPI_ERROR);
        // X11 has no windows without area: a zero width or height (what a
        // "Video Mode" without digits reads as) would end the process with an
        // X error. SDL makes its window at least one pixel wide and high too.
        renderWindow = root->createRenderWindow(kWindowTitle, std::max(mode.width, 1u),
                                                std::max(mode.height, 1u), fullScreen, &params);
    }

    // No Direct3D device under OpenGL: d3dDevice stays null and selects the
    // OpenGL back end of the GUI.

    rendererFault(StartupStep::Resources, Ogre::Exception::ERR_FILE_NOT_FOUND);
    // The order matters. Locations must be known before initialiseAllResourceGroups(), which
    // parses the scripts it finds in them, and the shader generator is started in between so that
    // it already exists when material scripts are parsed.
    loadResourceLocations();
    rendererFault(StartupStep::MaterialSystems, Ogre::Exception::ERR_ITEM_NOT_FOUND);
    registerMaterialSystems(this);
    rendererFault(StartupStep::ResourceGroups, Ogre::Exception::ERR_FILE_NOT_FOUND);
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();

    rendererFault(StartupStep::SceneManager, Ogre::Exception::ERR_ITEM_NOT_FOUND);
    sceneManager = root->createSceneManager(Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME,
                                            "ExampleSMInstance");
    // Needs both the generator started above and the scene manager just created.
    morvo::attachShaderGenerator(sceneManager);
    // From here on the root node's destruction reaches nodeDestroyed(), and through it the host.
    sceneManager->getRootSceneNode()->setListener(this);
    // Objects start without the selection bit, so that only what the host
    // selects is outlined in the editor view.
    Ogre::MovableObject::setDefaultVisibilityFlags(kDefaultVisibilityFlags);
    sceneManager->setShadowDirectionalLightExtrusionDistance(500.0f);
    sceneManager->setShadowFarDistance(100.0f);

    // Comes after the render window, because the GUI's OpenGL back end needs a current GL context.
    initGui();
    // Render-queue group 50 is the main group; OGRE 1.12 has no separate
    // "fast" queue mode to select for it.
    return true;
}

void Engine::initGui()
{
    // The string becomes the first line of the back end's shaders and sets their GLSL version.
    ImGui_ImplOpenGL3_Init("#version 130");
    // Set at once, so that the destructor shuts the back end down even when a later step of the
    // start-up throws.
    guiBackendStarted = true;
    if (morvo::startupFails(morvo::StartupStep::GuiStart))
        throw std::bad_alloc();

    ImGuiIO& io = ImGui::GetIO();
    // A font file that is missing, empty or no font falls back to the
    // built-in font; the GUI library would treat each as a programming error
    // and end the process, so look first.
    if (fontFileUsable("Roboto-Medium.ttf"))
        io.Fonts->AddFontFromFileTTF("Roboto-Medium.ttf", 14.0f);

    // Tells the GUI which entry of io.KeysDown stands for each key it knows. handleKey() fills
    // that array by SDL scancode, so the mapped values must be scancodes, not key codes.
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

Engine::~Engine()
{
    // The text comes from strdup and so needs free(), not delete. Freeing null does nothing, which
    // covers an engine that never captured an exception.
    std::free(exceptionText);
    exceptionText = nullptr;

    // The GUI pass and the back end are released before the root, whose deletion ends the renderer
    // they depend on.
    destroyGuiPass(guiPassDescriptor);
    guiPassDescriptor = nullptr;
    // The OpenGL back end owns GL objects: release them while the renderer's
    // context is still alive.
    if (guiBackendStarted) {
        ImGui_ImplOpenGL3_Shutdown();
        guiBackendStarted = false;
    }

    // The root is null when start-up ended early or the dialog was declined; there are then no
    // workspaces and no shader generator to stop.
    if (root) {
        removeAllWorkspaces(this);
        morvo::stopShaderGenerator();
        // Deleting the root destroys the scene as well, so nodeDestroyed() and the host's callback
        // behind it can still run during this statement.
        delete root;
        root = nullptr;
    }
    // Last of the OGRE objects, because the root still writes to the log while it shuts down.
    delete logManager;
    logManager = nullptr;

    // Matches the context made in Engine_Create(), so it runs even if init() was never called. The
    // back end must already be shut down, as it keeps its data in this context.
    ImGui::DestroyContext();

    if (sdlWindow) {
        // Leaves full-screen mode before the window goes.
        SDL_SetWindowFullscreen(sdlWindow, 0);
        SDL_DestroyWindow(sdlWindow);
        sdlWindow = nullptr;
    }
    SDL_Quit();
}

void Engine::nodeDestroyed(const Ogre::Node* node)
{
    // OGRE calls this from the node's own destructor, so the callback can use the pointer to
    // identify the node but no longer as a working node.
    if (onNodeDestroyed)
        onNodeDestroyed(node);
}

void Engine::objectDestroyed(Ogre::MovableObject* object)
{
    // As with nodes, the object is already being destroyed when the host hears of it.
    if (onMovableObjectDestroyed)
        onMovableObjectDestroyed(object);
}

void Engine::setInputGameMode(bool enabled)
{
    // Only a real change acts. Without the test on the old state, a second enabling call would
    // overwrite the saved cursor position with one read in relative mode.
    if (enabled && !inputGameMode) {
        SDL_GetMouseState(&savedMouseX, &savedMouseY);
        SDL_SetRelativeMouseMode(SDL_TRUE);
    } else if (!enabled && inputGameMode) {
        // Relative mode ends first, so that the warp moves a normal cursor back to where it was
        // when game mode began. Both positions are relative to the window.
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_WarpMouseInWindow(sdlWindow, savedMouseX, savedMouseY);
    }
    inputGameMode = enabled;
}

void Engine::captureException(const Ogre::Exception& e)
{
    std::free(exceptionText);
    // Copied because the exception's own text dies with it. A pointer obtained earlier from
    // Engine_GetException() becomes invalid here.
    exceptionText = strdup(e.getDescription().c_str());
}

// ---------------------------------------------------------------------------
// Frame loop

void Engine::createSun()
{
    // Called at the start of run(), so each run adds a light. The ambient colour set below comes
    // to about (0.023, 0.038, 0.053) after scaling.
    Ogre::Light* light = sceneManager->createLight();
    Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode();
    node->attachObject(light);
    light->setPowerScale(3.14f);
    light->setType(Ogre::Light::LT_DIRECTIONAL);
    // A directional light points along its node's -Z here.
    node->setDirection(Ogre::Vector3(-1.0f, -1.0f, -1.0f).normalisedCopy(), Ogre::Node::TS_WORLD);
    light->setCastShadows(true);
    // Hemisphere ambient is plain ambient here: the upper hemisphere colour.
    sceneManager->setAmbientLight(Ogre::ColourValue(0.3f, 0.5f, 0.7f, 1.0f) * 0.075f);
}

void Engine::handleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
        // run() reads this visibility to decide whether to render a frame or to sleep.
        renderWindow->setVisible(true);
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        renderWindow->setVisible(false);
        break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Makes the renderer read the window's size again; run() passes that size on to the GUI in
        // the next frame. One resize can send both events, and the second call then just repeats
        // the first.
        renderWindow->windowMovedOrResized();
        break;
    default:
        // Focus changes have no renderer-side state on this platform (a
        // window that is deactivated stops rendering, which focus must not do).
        break;
    }
}

void Engine::handleKey(const SDL_KeyboardEvent& event, bool down)
{
    ImGuiIO& io = ImGui::GetIO();
    // Read as the plain integer it is: a synthetic event may carry a value
    // outside the scancode enumeration.
    int32_t scancode;
    std::memcpy(&scancode, &event.keysym.scancode, sizeof scancode);
    if (!inputGameMode) {
        // The bounds test keeps an out-of-range scancode from writing outside the array. The
        // host's callback below still receives such a value unchanged.
        if (scancode >= 0 && scancode < IM_ARRAYSIZE(io.KeysDown))
            io.KeysDown[scancode] = down;
        // Modifiers come from SDL's current state, not from this key, so they are refreshed on
        // every key event.
        const SDL_Keymod mods = SDL_GetModState();
        io.KeyShift = (mods & KMOD_SHIFT) != 0;
        io.KeyCtrl = (mods & KMOD_CTRL) != 0;
        io.KeyAlt = (mods & KMOD_ALT) != 0;
        io.KeySuper = (mods & KMOD_GUI) != 0;
    }
    // The GUI decides this when it begins a frame, so the answer comes from the latest frame it
    // started. Releases are withheld from the host as well as presses.
    if (io.WantCaptureKeyboard)
        return;
    // The event's repeat mark is not tested, so a key held down reports as pressed again and
    // again.
    if (down && onKeyPressed)
        onKeyPressed(scancode);
    else if (!down && onKeyReleased)
        onKeyReleased(scancode);
}

void Engine::handleEvent(const SDL_Event& event, bool& quit)
{
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_QUIT:
        // Only ever set, never cleared. The loop still finishes the current pass before it ends.
        quit = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key, event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        if (!inputGameMode) {
            // Characters outside the basic multilingual plane are dropped.
            const auto* text = reinterpret_cast<const unsigned char*>(event.text.text);
            const unsigned char* end = text + std::strlen(event.text.text);
            // One event can carry several characters. The decoder always advances by at least one
            // byte, so the loop ends on malformed text too, which arrives as the replacement
            // character 0xFFFD.
            while (text < end) {
                uint32_t c = 0;
                text += decodeUtf8(text, end, c);
                if (c >= 1 && c <= 0xFFFF)
                    io.AddInputCharacter(c);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        // The host receives movement since the last event, not a position, which also works in
        // relative mode.
        if (!io.WantCaptureMouse && onMouseMoved)
            onMouseMoved(event.motion.xrel, event.motion.yrel);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Recorded here and used up by pollGuiMouse(). Releases need no such record, since the
        // poll reads the actual button state.
        if (!inputGameMode) {
            // SDL numbers left, middle, right; the GUI left, right, middle.
            switch (event.button.button) {
            case SDL_BUTTON_LEFT: mousePressed[0] = true; break;
            case SDL_BUTTON_RIGHT: mousePressed[1] = true; break;
            case SDL_BUTTON_MIDDLE: mousePressed[2] = true; break;
            default: break;
            }
        }
        if (!io.WantCaptureMouse && onMouseButtonDown)
            onMouseButtonDown(event.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        if (!io.WantCaptureMouse && onMouseButtonUp)
            onMouseButtonUp(event.button.button);
        break;
    case SDL_MOUSEWHEEL:
        // One event counts as one step whatever its size: a y of 3 adds 1. Steps add up over all
        // events until the GUI consumes them in its frame.
        if (!inputGameMode) {
            if (event.wheel.x > 0) io.MouseWheelH += 1;
            if (event.wheel.x < 0) io.MouseWheelH -= 1;
            if (event.wheel.y > 0) io.MouseWheel += 1;
            if (event.wheel.y < 0) io.MouseWheel -= 1;
        }
        break;
    default:
        break;
    }
}

void Engine::pollGuiMouse()
{
    ImGuiIO& io = ImGui::GetIO();
    // The GUI may ask to place the cursor itself. Otherwise the position is first set to ImGui's
    // value for no mouse, which stays in force when the window lacks input focus, so nothing
    // appears hovered.
    if (io.WantSetMousePos)
        SDL_WarpMouseInWindow(sdlWindow, static_cast<int>(io.MousePos.x), static_cast<int>(io.MousePos.y));
    else
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);

    int x = 0, y = 0;
    const uint32_t buttons = SDL_GetMouseState(&x, &y);
    // A press seen as an event also counts for this frame, so that a click
    // released before the poll is not lost to the GUI.
    io.MouseDown[0] = mousePressed[0] || (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
    io.MouseDown[1] = mousePressed[1] || (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0;
    io.MouseDown[2] = mousePressed[2] || (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) != 0;
    // Each recorded press counts for one poll; a button still held is carried on by the polled
    // state.
    mousePressed[0] = mousePressed[1] = mousePressed[2] = false;
    if (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_INPUT_FOCUS)
        io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
}

int32_t Engine::run()
{
    createSun();

    bool quit = false;
    Ogre::Timer timer;
    uint32_t startTime = static_cast<uint32_t>(timer.getMicroseconds());
    // Nothing has been measured before the first pass, so it assumes a frame at 60 Hz.
    double timeSinceLast = 1.0 / 60.0;

    while (!quit) {
        OgreBites::WindowEventUtilities::messagePump();

        SDL_Event event;
        // Empties the queue before the update, so the host's update sees all input that has
        // arrived by then.
        while (SDL_PollEvent(&event))
            handleEvent(event, quit);

        if (!inputGameMode)
            pollGuiMouse();

        // Runs in every pass, even while the window is hidden.
        if (onUpdate)
            onUpdate(static_cast<float>(timeSinceLast));

        // The GUI frame is begun only when a frame will be rendered, because NewFrame() must be
        // matched by the Render() call in frameRenderingQueued().
        if (renderWindow->isVisible()) {
            ImGuiIO& io = ImGui::GetIO();
            io.DeltaTime = static_cast<float>(timeSinceLast);
            io.DisplaySize = ImVec2(static_cast<float>(renderWindow->getWidth()),
                                    static_cast<float>(renderWindow->getHeight()));
            // The back end creates its GL objects here if they do not exist yet, so it comes
            // before the GUI's own NewFrame().
            ImGui_ImplOpenGL3_NewFrame();
            ImGui::NewFrame();
            if (onUpdateGUI)
                onUpdateGUI();
            ImGui::Begin("Frame Stats", nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
            ImGui::Text("Avg. framerate %.3f ms (%.1f FPS)", 1000.0f / io.Framerate, io.Framerate);
            ImGui::End();
            // OGRE returns false when a frame listener asks to stop, which ends the loop like a
            // quit event.
            if (!root->renderOneFrame())
                quit = true;
        } else {
            // Without a frame nothing paces the loop; the pause keeps a hidden window from using a
            // whole processor core.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }

        // Unsigned 32-bit difference: correct across the timer's wrap-around.
        const uint32_t now = static_cast<uint32_t>(timer.getMicroseconds());
        // If the start was 4294967000 and the counter now reads 704, the difference is 1000
        // microseconds, or 0.001 s. The cap of one second keeps a long stall from reaching the
        // host as one huge step.
        timeSinceLast = std::min(static_cast<double>(now - startTime) / 1000000.0, 1.0);
        startTime = now;
    }

    // The engine and its scene still exist here, so the host can release its own objects; they go
    // only with Engine_Destroy().
    if (onDestroy)
        onDestroy();
    return 0;
}

// ---------------------------------------------------------------------------
// GUI overlay

bool Engine::frameRenderingQueued(const Ogre::FrameEvent&)
{
    // OGRE calls this inside renderOneFrame(), after the scene is drawn and before the buffers are
    // swapped, so the GUI lands on top. Render() closes the GUI frame that run() began and
    // produces the draw data used below.
    ImGui::Render();
    // Made on first use and then kept until the destructor.
    if (!guiPassDescriptor)
        guiPassDescriptor = createGuiPass(renderWindow);
    beginGuiPass(root->getRenderSystem(), guiPassDescriptor);
    if (ImDrawData* drawData = ImGui::GetDrawData())
        ImGui_ImplOpenGL3_RenderDrawData(drawData);
    endGuiPass(root->getRenderSystem(), guiPassDescriptor);
    // Returning false would make renderOneFrame() return false and so end run().
    return true;
}

// ---------------------------------------------------------------------------
// Workspaces

namespace {

void primeOutline(Ogre::Camera* camera)
{
    // Projection parameters A and B of a depth range [0, 1]; B is sent
    // divided by the far distance, so that linear depth comes out in [0, 1].
    const float nearDistance = camera->getNearClipDistance();
    // Must be neither zero, which OGRE uses for an infinite far plane, nor equal to the near
    // distance, since both are divided by below.
    const float farDistance = camera->getFarClipDistance();
    const float a = farDistance / (farDistance - nearDistance);
    const float b = (-farDistance * nearDistance) / (farDistance - nearDistance);
    // With near 1 and far 100, a is about 1.0101 and the second value about -0.0101. Then second /
    // (depth - a) gives 0.01 at depth 0 and 1 at depth 1.
    const float projectionParams[2] = {a, b / farDistance};

    Ogre::MaterialPtr outline = Ogre::static_pointer_cast<Ogre::Material>(
        Ogre::MaterialManager::getSingleton().load("MorvoEngine/Outline", Ogre::RGN_AUTODETECT));
    // One group of two floats. The default group size is four, which would read past the end of
    // this array. The values are taken once, so later changes to the camera's clip distances do
    // not reach the material.
    outline->getTechnique(0)->getPass(0)->getFragmentProgramParameters()->setNamedConstant(
        "projectionParams", projectionParams, 1, 2);
}

}  // namespace

WorkspaceRecord* Engine::createWorkspace(Ogre::Camera* camera, WorkspaceKind kind)
{
    switch (kind) {
    case WorkspaceKind::Game:
        return addWorkspace(this, renderWindow, camera, "MorvoEngineWorkspace");
    case WorkspaceKind::Editor: {
        WorkspaceRecord* workspace = addWorkspace(this, renderWindow, camera, "MorvoEngineEditorWorkspace");
        // A failure here leaves the workspace registered: the teardown removes it.
        primeOutline(camera);
        return workspace;
    }
    case WorkspaceKind::Picking: {
        Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
            "pickingTexture", Ogre::RGN_INTERNAL, Ogre::TEX_TYPE_2D, 512, 512, 0, Ogre::PF_BYTE_RGBA,
            Ogre::TU_RENDERTARGET);
        // The raw pointer stays valid after the local reference goes, because the texture manager
        // holds a reference of its own.
        pickingTexture = texture.get();
        // The picking view is drawn into the picking texture, not the window.
        return addWorkspace(this, pickingTexture->getBuffer()->getRenderTarget(), camera,
                            "MorvoEnginePickingWorkspace");
    }
    }
    // Reached only with a value outside the three kinds.
    return nullptr;
}

// ---------------------------------------------------------------------------
// Exports

MORVO_API Engine* Engine_Create()
{
    // Zero-filled before construction: every field starts zero, null or false.
    void* memory = ::operator new(sizeof(Engine));
    std::memset(memory, 0, sizeof(Engine));
    Engine* engine = new (memory) Engine();
    // Made here and not in init(), because the destructor destroys the context even when init()
    // was never called.
    ImGui::CreateContext();
    return engine;
}

MORVO_API void Engine_Destroy(Engine* engine)
{
    // A null engine is accepted, as deleting null does nothing.
    delete engine;
}

MORVO_API bool Engine_Init(Engine* engine)
{
    // False means the configuration dialog was declined; other failures throw.
    return engine->init();
}

MORVO_API int32_t Engine_Run(Engine* engine)
{
    // Without a root there is nothing to run: init() was not called or returned false. The result
    // is then 1, and the destroy callback is not called.
    if (!engine->root)
        return 1;
    return engine->run();
}

// Each setter replaces the previous callback. Null switches a callback off, since every place that
// calls one tests it first.
MORVO_API void Engine_SetOnUpdateCallback(Engine* engine, OnUpdateCallback callback) { engine->onUpdate = callback; }
MORVO_API void Engine_SetOnDestroyCallback(Engine* engine, OnDestroyCallback callback) { engine->onDestroy = callback; }
MORVO_API void Engine_SetOnUpdateGUICallback(Engine* engine, OnUpdateGUICallback callback) { engine->onUpdateGUI = callback; }
MORVO_API void Engine_SetOnNodeDestroyedCallback(Engine* engine, OnNodeDestroyedCallback callback) { engine->onNodeDestroyed = callback; }
MORVO_API void Engine_SetOnMovableObjectDestroyedCallback(Engine* engine, OnMovableObjectDestroyedCallback callback) { engine->onMovableObjectDestroyed = callback; }
MORVO_API void Engine_SetOnKeyPressedCallback(Engine* engine, OnKeyPressedCallback callback) { engine->onKeyPressed = callback; }
MORVO_API void Engine_SetOnKeyReleasedCallback(Engine* engine, OnKeyReleasedCallback callback) { engine->onKeyReleased = callback; }
MORVO_API void Engine_SetOnMouseMovedCallback(Engine* engine, OnMouseMovedCallback callback) { engine->onMouseMoved = callback; }
MORVO_API void Engine_SetOnMouseButtonDownCallback(Engine* engine, OnMouseButtonDownCallback callback) { engine->onMouseButtonDown = callback; }
MORVO_API void Engine_SetOnMouseButtonUpCallback(Engine* engine, OnMouseButtonUpCallback callback) { engine->onMouseButtonUp = callback; }

MORVO_API Ogre::SceneManager* Engine_GetSceneManager(Engine* engine)
{
    // Null until init() has created the scene manager. The engine keeps ownership.
    return engine->sceneManager;
}

MORVO_API void Engine_GetWindowSize(Engine* engine, uint32_t* width, uint32_t* height)
{
    *width = engine->renderWindow->getWidth();
    *height = engine->renderWindow->getHeight();
}

MORVO_API uint32_t Engine_GetMouseState(int32_t* x, int32_t* y)
{
    // The result is SDL's button mask, not a button number: left is 1, middle 2 and right 4, so 5
    // means left and right together.
    return SDL_GetMouseState(x, y);
}

MORVO_API void Engine_SetInputGameMode(Engine* engine, bool enabled)
{
    engine->setInputGameMode(enabled);
}

MORVO_API const char* Engine_GetException(Engine* engine)
{
    // Null before the first captured exception. The engine owns the text, so the host must copy
    // what it wants to keep beyond the next capture or the engine's destruction.
    return engine->exceptionText;
}

MORVO_API void Engine_SetSSAOEnabled(Engine*, bool) {}

MORVO_API WorkspaceRecord* Engine_CreateGameWorkspace(Engine* engine, Ogre::Camera* camera)
{
    return engine->createWorkspace(camera, Engine::WorkspaceKind::Game);
}

MORVO_API WorkspaceRecord* Engine_CreateEditorWorkspace(Engine* engine, Ogre::Camera* camera)
{
    return engine->createWorkspace(camera, Engine::WorkspaceKind::Editor);
}

MORVO_API WorkspaceRecord* Engine_CreatePickingWorkspace(Engine* engine, Ogre::Camera* camera)
{
    return engine->createWorkspace(camera, Engine::WorkspaceKind::Picking);
}

MORVO_API void Engine_DestroyWorkspace(Engine* engine, WorkspaceRecord* workspace)
{
    // Calling this is optional before shutdown: the destructor removes the workspaces that are
    // still registered.
    removeWorkspace(engine, workspace);
}

MORVO_API void Engine_SetWorkspaceEnabled(WorkspaceRecord* workspace, bool enabled)
{
    setWorkspaceEnabled(workspace, enabled);
}
