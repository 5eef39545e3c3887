// Engine_Run: the only loop. Each iteration pumps the window's messages,
// dispatches SDL's events, polls the mouse for the GUI, calls the host's
// update, then (while the window is visible) a GUI frame and one rendered
// frame; while hidden it sleeps instead. After each host callback that may
// have changed the current GUI context the engine's own is made current
// again before the engine touches the GUI.
#include "engine/engine_core.h"
#include "engine/gui_frame.h"
#include "platform/imgui186/gui_checks.h"

#include "platform/ogre1/lighting.h"
#include "platform/ogre1/renderer_startup.h"

#include <OGRE/Bites/OgreWindowEventUtilities.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreTimer.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace morvo::engine {

void Engine::createSun()
{
    Ogre::Light* light = sceneManager_->createLight();
    Ogre::SceneNode* node = sceneManager_->getRootSceneNode()->createChildSceneNode();
    node->attachObject(light);
    light->setPowerScale(3.14f);
    light->setType(Ogre::Light::LT_DIRECTIONAL);
    // A directional light points along its node's -Z.
    const Ogre::Vector3 direction = Ogre::Vector3(-1.0f, -1.0f, -1.0f).normalisedCopy();
    node->setDirection(direction, Ogre::Node::TS_WORLD);
    light->setCastShadows(true);
    // Hemisphere ambient light: bluish from the sky, brownish from the
    // ground, the sky's side turned towards the sun.
    const Ogre::Vector3 hemisphereDirection = -direction + Ogre::Vector3(0.0f, 0.2f, 0.0f);
    shaderGenerator_->lighting().setHemisphereAmbient(sceneManager_, Ogre::ColourValue(0.3f, 0.5f, 0.7f, 1.0f) * 0.075f,
                                                      Ogre::ColourValue(0.6f, 0.45f, 0.3f, 1.0f) * 0.04875f,
                                                      hemisphereDirection);
}

int32_t Engine::run()
{
    createSun();

    bool quit = false;
    Ogre::Timer timer;
    uint32_t startTime = static_cast<uint32_t>(timer.getMicroseconds());
    double timeSinceLast = 1.0 / 60.0;

    while (!quit) {
        OgreBites::WindowEventUtilities::messagePump();

        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            useOwnGuiContext();
            handleEvent(event, quit);
        }

        useOwnGuiContext();
        if (!inputGameMode_)
            overlay_.pollMouse(sdlWindow_);

        if (callbacks_.onUpdate)
            callbacks_.onUpdate(static_cast<float>(timeSinceLast));

        if (renderWindow_->isVisible()) {
            useOwnGuiContext();
            overlay_.beginFrame(static_cast<float>(timeSinceLast), static_cast<float>(renderWindow_->getWidth()),
                                static_cast<float>(renderWindow_->getHeight()));
            if (callbacks_.onUpdateGUI) {
                const morvo::engine::GuiFrameScope frame(overlay_.context());
                callbacks_.onUpdateGUI();
            }
            useOwnGuiContext();
            if (afterGui_ && !afterGui_(afterGuiContext_))
                quit = true;
            overlay_.addFrameStats();
            if (!root_->renderOneFrame())
                quit = true;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }

        // Unsigned 32-bit difference: correct across the timer's wrap-around.
        const uint32_t now = static_cast<uint32_t>(timer.getMicroseconds());
        timeSinceLast = std::min(static_cast<double>(now - startTime) / 1000000.0, 1.0);
        startTime = now;
    }

    if (callbacks_.onDestroy)
        callbacks_.onDestroy();
    return 0;
}

void Engine::abandonGuiFrame()
{
    useOwnGuiContext();
    morvo::imgui186::endAbandonedFrame();
}

}  // namespace morvo::engine
