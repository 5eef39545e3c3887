// Footing on OGRE 1.12: the render pass the GUI is drawn in. There are no
// render pass descriptors here; the pass is the window's own framebuffer,
// bound through the render system so that its state cache stays true, and
// drawn into without clearing (the scene rendered this frame stays).
#pragma once

namespace Ogre {
class RenderSystem;
class RenderTarget;
}  // namespace Ogre

namespace morvo::ogre1 {

struct GuiPass {
    Ogre::RenderTarget* target;
    // Whether the window's sRGB conversion was on when the pass began.
    bool encoding = false;
};

GuiPass* createGuiPass(Ogre::RenderTarget* window);
void destroyGuiPass(GuiPass* pass);
void beginGuiPass(Ogre::RenderSystem* renderSystem, GuiPass* pass);
void endGuiPass(Ogre::RenderSystem* renderSystem, GuiPass* pass);

}  // namespace morvo::ogre1
