// Test-only fault injection for the start-up: the tests set startupFault to
// one step, and Engine::init then fails at that step as the step's own
// failure would (the same exception, a cancelled dialog, a window SDL could
// not create). Nothing outside the tests ever sets it.
#pragma once

namespace morvo::engine {

enum class StartupStep {
    None,
    SdlInit,          // SDL_Init fails
    Root,             // the renderer root cannot be created
    Dialog,           // the configuration dialog is cancelled
    Window,           // SDL_CreateWindow gives no window
    WmQuery,          // SDL_GetWindowWMInfo fails
    RenderWindow,     // the renderer cannot bind a window
    Resources,        // "resources.cfg" cannot be read
    MaterialSystems,  // the material systems cannot be registered
    ResourceGroups,   // a resource group fails to initialise
    SceneManager,     // the scene manager cannot be created
    GuiStart,         // the GUI fails after its back end started
};

inline StartupStep startupFault = StartupStep::None;

inline bool startupFails(StartupStep step) { return startupFault == step; }

}  // namespace morvo::engine
