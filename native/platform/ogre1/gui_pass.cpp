#include "platform/ogre1/gui_pass.h"

#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRenderTarget.h>

GuiPass* createGuiPass(Ogre::RenderTarget* window)
{
    return new GuiPass{window};
}

void destroyGuiPass(GuiPass* pass)
{
    delete pass;
}

void beginGuiPass(Ogre::RenderSystem* renderSystem, GuiPass* pass)
{
    // Binds the window's framebuffer; the GUI back end sets its own viewport
    // and scissor covering the whole window and restores what it changed.
    renderSystem->_setRenderTarget(pass->target);
}

void endGuiPass(Ogre::RenderSystem*, GuiPass*)
{
    // Nothing to resolve: the window is presented by the renderer after the
    // frame callbacks.
}
