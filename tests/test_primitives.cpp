// The primitive meshes every engine starts with: their shape as read back
// from the buffers (bounds, faces turned outwards, normals), and an item of
// each drawn where the camera looks, through the public exports alone.
#include "mesh_snapshot.h"
#include "scene_kit.h"

#include "MorvoEngineNative.h"
#include "platform/ogre1/primitives.h"

#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreSubMesh.h>

#include <cmath>
#include <string>

using namespace morvo_test;

namespace {

// Checks the built-in meshes twice, first as geometry and then as pixels. The geometry test reads
// each mesh into a MeshSnapshot and examines its bounds, the winding of its triangles and its
// vertex declaration. The drawing test records the colour of the empty window's centre, then shows
// one shape at a time and expects that pixel to change. Both walk the same table of cases.
class PrimitiveMeshes : public EngineTest {};

struct Case {
    const char* name;
    Ogre::Vector3 low, high;
    bool closed;  // every face must turn away from the centre
};
// The plane has no thickness, so its low and high y are both 0 and it has no inside to turn away
// from.
const Case cases[] = {
    {"Morvo/Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {"Morvo/Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {"Morvo/Plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
};

}  // namespace

TEST_F(PrimitiveMeshes, ShapesAreTheDocumentedSizeWithFacesTurnedOutwards)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().getByName(c.name);
        ASSERT_TRUE(mesh);
        MeshSnapshot s;
        s.read(mesh);
        ASSERT_GT(s.indexCount, 0u);
        // The triangle loop reads three indices at a time and would run past the end on a
        // remainder.
        ASSERT_EQ(s.indexCount % 3, 0u);
        // A default box is null, so the first merge takes that vertex alone and the origin does
        // not widen the bounds.
        Ogre::AxisAlignedBox bounds;
        for (uint64_t i = 0; i < s.vertexCount; ++i)
            bounds.merge(s.vertices[i]);
        EXPECT_TRUE(bounds.getMinimum().positionEquals(c.low, 1e-5f)) << bounds.getMinimum();
        EXPECT_TRUE(bounds.getMaximum().positionEquals(c.high, 1e-5f)) << bounds.getMaximum();
        for (uint64_t t = 0; t < s.indexCount; t += 3) {
            const Ogre::Vector3 a = s.vertices[s.indices[t]], b = s.vertices[s.indices[t + 1]],
                                d = s.vertices[s.indices[t + 2]];
            // The cross product points to the side from which a, b, d run counter-clockwise, and
            // its length is twice the area. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0), which
            // faces up.
            const Ogre::Vector3 front = (b - a).crossProduct(d - a);
            ASSERT_GT(front.length(), 1e-6f) << "triangle " << t / 3 << " has no area";
            const Ogre::Vector3 centroid = (a + b + d) / 3.0f;
            // A closed shape is centred on the origin, so the centroid itself points outwards. On
            // the plane that dot product would be 0, since the centroid lies in the surface, so
            // the normal's y is tested instead.
            const float outwards = c.closed ? front.dotProduct(centroid) : front.y;
            EXPECT_GT(outwards, 0.0f) << "triangle " << t / 3 << " faces inwards";
        }
        // Normals and texture coordinates are declared (the lit shading and
        // the host's textured materials need both).
        const Ogre::VertexDeclaration* declaration = mesh->getSubMesh(0)->vertexData->vertexDeclaration;
        EXPECT_TRUE(declaration->findElementBySemantic(Ogre::VES_NORMAL));
        EXPECT_TRUE(declaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES));
    }
}

TEST_F(PrimitiveMeshes, AnItemOfEachIsDrawnWhereTheCameraLooks)
{
    MorvoCamera* camera = makeCamera(engine, {0, 1.5f, 2.5f}, {0, 0, 0});
    Engine_CreateGameWorkspace(engine, camera);
    MorvoSceneManager* scene = Engine_GetSceneManager(engine);
    runFrames(3);
    // This must be read before any item exists, as it is the reference for every shape.
    const Pixels empty = readWindowPixels(engine);
    const uint8_t* background = empty.at(empty.width / 2, empty.height / 2);
    const int r = background[0], g = background[1], b = background[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorvoItem* item = SceneMgr_CreateItem(engine, scene, c.name);
        ASSERT_NE(item, nullptr) << Engine_GetException(engine);
        MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(scene));
        SceneNode_AttachObject(node, reinterpret_cast<MorvoMovableObject*>(item));
        runFrames(3);
        const Pixels pixels = readWindowPixels(engine);
        EXPECT_FALSE(near(pixels.at(pixels.width / 2, pixels.height / 2), r, g, b, 8))
            << "the window's centre still shows the background";
        // Each shape goes before the next arrives. A cube left in place would cover the centre and
        // let the sphere pass without being drawn.
        SceneMgr_DestroySceneNode(scene, node);
        SceneMgr_DestroyItem(scene, item);
    }
}
