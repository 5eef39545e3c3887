/*
 * Tears the engine down with the renderer's users before the root and SDL last. While it runs,
 * destruction notices go to the host's callbacks and each queued frame gets the GUI drawn over it.
 */
#include "engine/engine.h"

#include "handles.h"
#include "platform/ogre1/startup.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

Engine::Engine() = default;

Engine::~Engine()
{
    std::free(exceptionText_);
    exceptionText_ = nullptr;

    // The back end deletes OpenGL objects, so it stops while the window's context still exists.
    overlay_.releasePass();
    overlay_.stopBackend();

    if (root_) {
        workspaces_.destroyAll();
        shaderGenerator_.reset();
        delete root_;  // the window, the scene (its notices reach the host) and the material systems
        root_ = nullptr;
    }
    // The root still logs while it shuts down, so the log goes after it.
    delete logManager_;
    logManager_ = nullptr;

    overlay_.destroyContext();

    if (sdlWindow_) {
        SDL_SetWindowFullscreen(sdlWindow_, 0);
        SDL_DestroyWindow(sdlWindow_);
        sdlWindow_ = nullptr;
    }
    SDL_Quit();
}

void Engine::nodeDestroyed(const Ogre::Node* node)
{
    if (callbacks_.onNodeDestroyed)
        callbacks_.onNodeDestroyed(morvo::wrap(const_cast<Ogre::Node*>(node)));
}

void Engine::objectDestroyed(Ogre::MovableObject* object)
{
    if (callbacks_.onMovableObjectDestroyed)
        callbacks_.onMovableObjectDestroyed(morvo::wrap(object));
}

bool Engine::frameRenderingQueued(const Ogre::FrameEvent&)
{
    overlay_.draw(root_->getRenderSystem(), renderWindow_);
    return true;
}

void Engine::setInputGameMode(bool enabled)
{
    // Acting only on a change keeps a repeated call from overwriting the saved cursor position.
    if (enabled && !inputGameMode_) {
        SDL_GetMouseState(&savedMouseX_, &savedMouseY_);
        SDL_SetRelativeMouseMode(SDL_TRUE);
    } else if (!enabled && inputGameMode_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_WarpMouseInWindow(sdlWindow_, savedMouseX_, savedMouseY_);
    }
    inputGameMode_ = enabled;
}

void Engine::captureException(const Ogre::Exception& e)
{
    std::free(exceptionText_);
    // A copy, since the exception's own string dies with it; the next capture frees it.
    exceptionText_ = strdup(e.getDescription().c_str());
}
