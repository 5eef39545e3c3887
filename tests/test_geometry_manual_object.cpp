// Manual objects built through the flat exports: what reaches the renderer's
// object, and what the window shows.
#include "test_geometry_support.h"

#include "MorvoEngineNative.h"

#include <OGRE/OgreHardwareBuffer.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreVertexIndexData.h>

#include <cstring>
#include <string>

using namespace geometry_test;

namespace {

// Builds manual objects through the flat exports in the order they need, Begin, then vertices,
// then indices, then End, and checks what comes out. Some tests unwrap the section returned by End
// and read its render operation: vertex bytes, index count, material name. One wraps a recording
// subclass in place of a scene object, to see the arguments that arrive and the section that goes
// back. The last test draws frames, reads the window back and looks up the pixels where known
// world points land.
class GeometryManualObject : public morvo_test::EngineTest {
protected:
    // The object hangs on a fresh child of the root node that is never moved, so its vertex
    // coordinates are also world coordinates. Attaching it is what makes it part of the drawn
    // scene. The scene manager owns the object, so callers keep the handle and delete nothing.
    MorvoManualObject* createObject()
    {
        Ogre::ManualObject* object = core().sceneManager()->createManualObject();
        core().sceneManager()->getRootSceneNode()->createChildSceneNode()->attachObject(object);
        return morvo::wrap(object);
    }
};

// The position has to come first: it opens a new vertex, and the colour then applies to the vertex
// opened last.
void vertex(MorvoManualObject* object, float x, float y, float z, const Ogre::ColourValue& colour)
{
    const float position[3] = {x, y, z};
    const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
    ManualObject_NewPosition(object, position);
    ManualObject_SetColor(object, rgba);
}

}  // namespace

namespace {

// Sees what the exports hand to the renderer's object.
class RecordingManualObject : public Ogre::ManualObject {
public:
    using Ogre::ManualObject::ManualObject;
    // Records the arguments before forwarding them, so they are kept even if the base class
    // throws. Forwarding is needed for a real section to exist for the later vertex and End calls.
    void begin(const Ogre::String& materialName, Ogre::RenderOperation::OperationType opType,
               const Ogre::String& groupName) override
    {
        beganWith = materialName;
        beganAs = opType;
        Ogre::ManualObject::begin(materialName, opType, groupName);
    }
    // Keeps the pointer the base class returns, so the test can tell that the handle from
    // ManualObject_End stands for this very section.
    ManualObjectSection* end() override { return endedWith = Ogre::ManualObject::end(); }

    // A marker rather than an empty string, because an empty name is one of the expected values
    // and must not match when begin was never reached.
    std::string beganWith = "(not called)";
    // No case passes a point list, so this starting value cannot pass for a recorded operation.
    Ogre::RenderOperation::OperationType beganAs = Ogre::RenderOperation::OT_POINT_LIST;
    ManualObjectSection* endedWith = nullptr;
};

}  // namespace

TEST_F(GeometryManualObject, BeginPassesTheNameUpToItsFirstNul)
{
    struct Case {
        const char* label;
        std::string bytes;  // what the host passes, embedded NULs included
        const char* expected;
        MorvoOperationType passed;                       // what the host passes
        Ogre::RenderOperation::OperationType operation;  // what the renderer receives
    };
    // The explicit lengths keep the NULs inside the strings: 10 is the nine letters of BaseWhite
    // plus its terminator, and 19 is 9 + 1 + 8 plus the terminator. Each case also uses a
    // different operation, so a fixed or mixed-up mapping shows.
    const Case cases[] = {
        {"empty", std::string("", 1), "", MORVO_OPERATION_TRIANGLE_LIST, Ogre::RenderOperation::OT_TRIANGLE_LIST},
        {"plain", std::string("BaseWhite", 10), "BaseWhite", MORVO_OPERATION_LINE_STRIP,
         Ogre::RenderOperation::OT_LINE_STRIP},
        {"embedded NUL", std::string("BaseWhite\0Trailing", 19), "BaseWhite", MORVO_OPERATION_LINE_LIST,
         Ogre::RenderOperation::OT_LINE_LIST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RecordingManualObject recording("GeometryTestRecording");
        MorvoManualObject* object = morvo::wrap(static_cast<Ogre::ManualObject*>(&recording));
        ManualObject_Begin(object, c.bytes.data(), c.passed);
        EXPECT_EQ(recording.beganWith, c.expected);
        EXPECT_EQ(recording.beganAs, c.operation);
        // The section needs vertices, since OGRE's end() discards an empty one and returns null.
        // The points are (0,0), (1,1) and (2,0).
        for (int i = 0; i < 3; ++i) {
            const float position[3] = {float(i), float(i % 2), 0.0f};
            ManualObject_NewPosition(object, position);
        }
        MorvoManualObjectSection* handle = ManualObject_End(object);
        ASSERT_NE(handle, nullptr);
        Ogre::ManualObject::ManualObjectSection* section = morvo::unwrap(handle);
        EXPECT_EQ(section, recording.endedWith);
        // An empty name draws with the renderer's default material.
        EXPECT_EQ(section->getMaterialName(), *c.expected ? c.expected : "BaseWhite");
    }
}

TEST_F(GeometryManualObject, EveryAttributeReachesItsOwnElement)
{
    MorvoManualObject* object = createObject();
    // Has to precede End, which creates the vertex buffer with the usage set by then.
    morvo::unwrap(object)->setBufferUsage(Ogre::HBU_CPU_ONLY);  // readable in the test
    ManualObject_Begin(object, "BaseWhite", MORVO_OPERATION_TRIANGLE_LIST);
    // All nine components differ, so a swapped axis or vertex shows. The other attributes have
    // values of their own, so one written into another's place shows too.
    const float positions[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const float normal[3] = {0.0f, 0.6f, 0.8f};
    const float tangent[3] = {0.8f, -0.6f, 0.0f};
    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    const float uv[2] = {0.125f, 0.875f};
    for (const float* position : positions) {
        ManualObject_NewPosition(object, position);
        ManualObject_SetNormal(object, normal);
        ManualObject_SetColor(object, colour);
        ManualObject_SetTangent(object, tangent);
        ManualObject_AddTextureCoord(object, uv);
    }
    ManualObject_AddTriangle(object, 0, 1, 2);
    Ogre::ManualObject::ManualObjectSection* section = morvo::unwrap(ManualObject_End(object));

    const Ogre::VertexData* data = section->getRenderOperation()->vertexData;
    ASSERT_EQ(data->vertexCount, 3u);
    // OGRE's manual object interleaves all attributes in a single buffer at binding 0, so one lock
    // serves every element.
    const Ogre::HardwareVertexBufferSharedPtr buffer = data->vertexBufferBinding->getBuffer(0);
    // The pointer into the buffer is valid only while this guard lives, here until the test ends.
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    const auto* bytes = static_cast<const uint8_t*>(lock.pData);
    // Finds a value at vertex index times vertex size plus the element's offset, with the offset
    // taken from the declaration rather than assumed. ASSERT_NE requires a void function, hence
    // the result through `out`.
    const auto floatsOf = [&](Ogre::VertexElementSemantic semantic, size_t vertexIndex, float* out, size_t n) {
        const Ogre::VertexElement* element = data->vertexDeclaration->findElementBySemantic(semantic);
        ASSERT_NE(element, nullptr) << "semantic " << semantic;
        std::memcpy(out, bytes + vertexIndex * buffer->getVertexSize() + element->getOffset(), n * sizeof(float));
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        float p[3], n[3], t[3], st[2];
        floatsOf(Ogre::VES_POSITION, i, p, 3);
        floatsOf(Ogre::VES_NORMAL, i, n, 3);
        floatsOf(Ogre::VES_TANGENT, i, t, 3);
        floatsOf(Ogre::VES_TEXTURE_COORDINATES, i, st, 2);
        EXPECT_EQ(Ogre::Vector3(p[0], p[1], p[2]), morvo::toVector3(positions[i]));
        EXPECT_EQ(Ogre::Vector3(n[0], n[1], n[2]), morvo::toVector3(normal));
        EXPECT_EQ(Ogre::Vector3(t[0], t[1], t[2]), morvo::toVector3(tangent));
        EXPECT_EQ(Ogre::Vector2(st[0], st[1]), morvo::toVector2(uv));
        // The renderer packs the colour into four bytes.
        const Ogre::VertexElement* diffuse = data->vertexDeclaration->findElementBySemantic(Ogre::VES_DIFFUSE);
        ASSERT_NE(diffuse, nullptr);
        Ogre::uint32 packed;
        std::memcpy(&packed, bytes + i * buffer->getVertexSize() + diffuse->getOffset(), 4);
        Ogre::ColourValue unpacked;
        unpacked.setAsABGR(packed);
        // One step of a byte is the tolerance: 0.25 * 255 = 63.75 is stored as 63 or 64, and
        // either reads back within 1/255.
        EXPECT_NEAR(unpacked.r, colour[0], 1.0f / 255);
        EXPECT_NEAR(unpacked.g, colour[1], 1.0f / 255);
        EXPECT_NEAR(unpacked.b, colour[2], 1.0f / 255);
    }
}

TEST_F(GeometryManualObject, RenderersRefusalReachesTheCaller)
{
    MorvoManualObject* object = createObject();
    ManualObject_Begin(object, "BaseWhite", MORVO_OPERATION_LINE_LIST);
    const float p[3] = {0, 0, 0};
    ManualObject_NewPosition(object, p);
    // Vertex 0 exists, so it is the triangle in a line list that is refused. The plain export lets
    // the exception through to its caller.
    EXPECT_THROW(ManualObject_AddTriangle(object, 0, 0, 0), Ogre::Exception);
}

// A line belongs only in a line list: anywhere else it would shift every
// later primitive by two indices.
TEST_F(GeometryManualObject, LineOutsideALineListIsRefusedAndAddsNothing)
{
    for (const uint32_t operation :
         {MORVO_OPERATION_POINT_LIST, MORVO_OPERATION_LINE_STRIP, MORVO_OPERATION_TRIANGLE_LIST,
          MORVO_OPERATION_TRIANGLE_STRIP, MORVO_OPERATION_TRIANGLE_FAN}) {
        MorvoManualObject* object = createObject();
        ManualObject_Begin(object, "BaseWhite", operation);
        const float p[3] = {0, 0, 0};
        // Vertices 0 and 1 must exist so that only the operation can be the reason for refusal,
        // and End needs vertices to return a section.
        for (int i = 0; i < 3; ++i)
            ManualObject_NewPosition(object, p);
        // Caught by hand rather than with EXPECT_THROW so that the message can be compared as
        // well.
        try {
            ManualObject_AddLine(object, 0, 1);
            ADD_FAILURE() << "no exception for operation " << operation;
        } catch (const Ogre::InvalidStateException& e) {
            EXPECT_EQ(e.getDescription(), "This method is only valid on line lists") << operation;
        }
        Ogre::ManualObject::ManualObjectSection* section = morvo::unwrap(ManualObject_End(object));
        ASSERT_NE(section, nullptr);
        const Ogre::IndexData* indices = section->getRenderOperation()->indexData;
        EXPECT_TRUE(!indices || indices->indexCount == 0) << operation;
    }

    // The counterpart: in a line list the same call is accepted and adds exactly its two indices.
    MorvoManualObject* lines = createObject();
    ManualObject_Begin(lines, "BaseWhite", MORVO_OPERATION_LINE_LIST);
    const float p[3] = {0, 0, 0};
    ManualObject_NewPosition(lines, p);
    ManualObject_NewPosition(lines, p);
    ManualObject_AddLine(lines, 0, 1);
    EXPECT_EQ(morvo::unwrap(ManualObject_End(lines))->getRenderOperation()->indexData->indexCount, 2u);
}

// Each primitive export, drawn: where the geometry lies the window shows its
// colour, elsewhere the background.
TEST_F(GeometryManualObject, BuiltPrimitivesAppearInTheWindow)
{
    WindowView view(engine);
    const Ogre::ColourValue red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);

    // Lines along y = 2 (red), a triangle around the origin (green), a quad
    // at lower right (blue).
    MorvoManualObject* lines = createObject();
    ManualObject_Begin(lines, vertexColourMaterial().c_str(), MORVO_OPERATION_LINE_LIST);
    vertex(lines, -3.0f, 2.0f, 0.0f, red);
    vertex(lines, 3.0f, 2.0f, 0.0f, red);
    vertex(lines, -3.0f, 2.05f, 0.0f, red);
    vertex(lines, 3.0f, 2.05f, 0.0f, red);
    ManualObject_AddLine(lines, 0, 1);
    ManualObject_AddLine(lines, 2, 3);
    ManualObject_End(lines);

    MorvoManualObject* triangle = createObject();
    ManualObject_Begin(triangle, vertexColourMaterial().c_str(), MORVO_OPERATION_TRIANGLE_LIST);
    vertex(triangle, -1.0f, -1.0f, 0.0f, green);
    vertex(triangle, 1.0f, -1.0f, 0.0f, green);
    vertex(triangle, 0.0f, 1.0f, 0.0f, green);
    ManualObject_AddTriangle(triangle, 0, 1, 2);
    ManualObject_End(triangle);

    MorvoManualObject* quad = createObject();
    ManualObject_Begin(quad, vertexColourMaterial().c_str(), MORVO_OPERATION_TRIANGLE_LIST);
    vertex(quad, 2.0f, -3.0f, 0.0f, blue);
    vertex(quad, 3.0f, -3.0f, 0.0f, blue);
    vertex(quad, 3.0f, -2.0f, 0.0f, blue);
    vertex(quad, 2.0f, -2.0f, 0.0f, blue);
    ManualObject_AddQuad(quad, 0, 1, 2, 3);
    ManualObject_End(quad);

    runFrames(3);
    const morvo_test::Pixels pixels = morvo_test::readWindowPixels(engine);

    // World point on z = 0 to window pixel, through the camera.
    const Ogre::Matrix4 viewProjection = view.camera->getProjectionMatrix() * view.camera->getViewMatrix();
    // Multiplying by the matrix also divides by w, giving -1 to 1 across the view. Y is flipped
    // because pixel rows count downwards. In an 800 by 600 window the origin, at (0, 0), would
    // land on pixel (400, 300). The point must lie inside the view, as the results are unsigned.
    const auto at = [&](float x, float y) {
        const Ogre::Vector3 ndc = viewProjection * Ogre::Vector3(x, y, 0.0f);
        const uint32_t px = uint32_t((ndc.x * 0.5f + 0.5f) * pixels.width);
        const uint32_t py = uint32_t((0.5f - ndc.y * 0.5f) * pixels.height);
        return classify(pixels.at(px, py));
    };
    // The two lines cover a band of a few pixels' height; one row of it is lit.
    const auto lineRowLit = [&](float x) {
        const Ogre::Vector3 ndc = viewProjection * Ogre::Vector3(x, 2.025f, 0.0f);
        const uint32_t px = uint32_t((ndc.x * 0.5f + 0.5f) * pixels.width);
        const int py = int((0.5f - ndc.y * 0.5f) * pixels.height);
        for (int dy = -3; dy <= 3; ++dy)
            if (classify(pixels.at(px, uint32_t(py + dy))) == Colour::Red)
                return true;
        return false;
    };

    EXPECT_TRUE(lineRowLit(-2.0f));
    EXPECT_TRUE(lineRowLit(2.5f));
    // Comparing names rather than enum values makes a failure print the colours as words.
    EXPECT_EQ(name(at(0.0f, 2.5f)), name(Colour::Background));  // beside the lines

    EXPECT_EQ(name(at(0.0f, 0.0f)), name(Colour::Green));
    EXPECT_EQ(name(at(0.0f, -0.9f)), name(Colour::Green));
    // Inside the triangle's bounding box but not the triangle, which at y = 0.9 reaches only 0.05
    // to either side of x = 0.
    EXPECT_EQ(name(at(0.9f, 0.9f)), name(Colour::Background));  // outside the triangle

    // Both of the quad's triangles.
    EXPECT_EQ(name(at(2.9f, -2.1f)), name(Colour::Blue));
    EXPECT_EQ(name(at(2.1f, -2.9f)), name(Colour::Blue));
    // Next to corner 3, so it is blue only if the triangle using that index was added; 0, 1, 2
    // alone would leave background here.
    EXPECT_EQ(name(at(2.1f, -2.1f)), name(Colour::Blue));
    EXPECT_EQ(name(at(1.5f, -2.5f)), name(Colour::Background));
}
