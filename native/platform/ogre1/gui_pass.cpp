#include "platform/ogre1/gui_pass.h"

#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRenderTarget.h>

#include <GL/gl.h>

#ifndef GL_FRAMEBUFFER_SRGB
#define GL_FRAMEBUFFER_SRGB 0x8DB9
#endif

namespace morvo::ogre1 {

GuiPass* createGuiPass(Ogre::RenderTarget* window) { return new GuiPass{window}; }

void destroyGuiPass(GuiPass* pass) { delete pass; }

void beginGuiPass(Ogre::RenderSystem* renderSystem, GuiPass* pass)
{
    // Binds the window's framebuffer; the GUI back end sets its own viewport
    // and scissor covering the whole window and restores what it changed.
    renderSystem->_setRenderTarget(pass->target);
    // The GUI's colours are display colours, blended in display space: the
    // sRGB window must take them as they are, not encode them a second time.
    // The conversion is put back as it was for what the renderer draws next.
    pass->encoding = glIsEnabled(GL_FRAMEBUFFER_SRGB) == GL_TRUE;
    glDisable(GL_FRAMEBUFFER_SRGB);
}

void endGuiPass(Ogre::RenderSystem*, GuiPass* pass)
{
    // Nothing to resolve: the window is presented by the renderer after the
    // frame callbacks.
    if (pass->encoding)
        glEnable(GL_FRAMEBUFFER_SRGB);
}

}  // namespace morvo::ogre1
