/*
 * Builds a cube, a sphere and a plane in memory and registers each as a named mesh. Each builder
 * fills a Shape with vertices and 16-bit triangle indices, and Shape::create hands both arrays to
 * createManualMesh. Shapes are temporaries that live only for that call, and nothing is shared
 * between them but the name table.
 */
#include "platform/ogre1/primitives.h"

#include "platform/ogre1/manual_mesh.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace morvo::ogre1 {

// createPrimitiveMeshes picks names by position, so the order here must stay cube, sphere, plane.
const char* const kPrimitiveMeshNames[3] = {"Morvo/Cube", "Morvo/Sphere", "Morvo/Plane"};

namespace {

// Position, normal, uv: the record MeshManager_CreateManual takes with
// hasNormals and hasTexCoords.
struct Vertex {
    // Passed on as raw memory: eight packed floats in this order, so a field added or moved
    // changes the layout the mesh is read with.
    float px, py, pz, nx, ny, nz, u, v;
};

struct Shape {
    std::vector<Vertex> vertices;
    // 16 bits wide, so a shape can address at most 65536 vertices; past that the casts wrap
    // silently.
    std::vector<uint16_t> indices;

    void create(Ogre::HardwareBufferManagerBase& buffers, const char* name) const
    {
        createManualMesh(buffers, name, static_cast<uint32_t>(vertices.size()), vertices.data(),
                         static_cast<uint32_t>(indices.size()), indices.data(), false, true, false, false, true);
    }
    // A quad from its four corners, counter-clockwise seen from the front.
    void quad(const Vertex (&corners)[4])
    {
        // Taken before the insert, so the indices point at this quad's own corners: the cube's
        // second face starts at 4 and gets 4, 5, 6, 4, 6, 7.
        const uint16_t first = static_cast<uint16_t>(vertices.size());
        vertices.insert(vertices.end(), corners, corners + 4);
        for (uint16_t i : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(first + i));
    }
};

Shape cube()
{
    Shape shape;
    // For each face: its normal n and two axes u, w with u x w = n.
    const float faces[6][9] = {
        {1, 0, 0, 0, 0, -1, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 0, 0, 0, -1},
        {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, -1, 0, 0, 0, 1, 0},
    };
    for (const float* f : faces) {
        // Corners are not shared between faces, since each face needs its own normal: 24 vertices
        // in all.
        Vertex corners[4];
        const float su[4] = {-1, 1, 1, -1}, sw[4] = {-1, -1, 1, 1};
        for (int c = 0; c < 4; ++c) {
            // Centre plus or minus each axis, halved: the first face's corner 0 is (0.5, -0.5,
            // 0.5) with uv (0, 1). v grows downwards, against w.
            corners[c] = {0.5f * (f[0] + su[c] * f[3] + sw[c] * f[6]),
                          0.5f * (f[1] + su[c] * f[4] + sw[c] * f[7]),
                          0.5f * (f[2] + su[c] * f[5] + sw[c] * f[8]),
                          f[0],
                          f[1],
                          f[2],
                          0.5f * (su[c] + 1),
                          0.5f * (1 - sw[c])};
        }
        shape.quad(corners);
    }
    return shape;
}

Shape sphere()
{
    constexpr int segments = 32, rings = 16;
    constexpr float pi = 3.14159265358979f;
    Shape shape;
    for (int r = 0; r <= rings; ++r) {
        const float polar = pi * r / rings;
        // Runs to segments inclusive: the last column repeats the first one's position with u = 1
        // instead of 0, so the texture closes at the seam. That gives 17 x 33 = 561 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2 * pi * s / segments;
            // The minus on z turns the azimuth from +x towards -z, which the winding below relies
            // on.
            const float x = std::sin(polar) * std::cos(azimuth), y = std::cos(polar),
                        z = -std::sin(polar) * std::sin(azimuth);
            shape.vertices.push_back({0.5f * x, 0.5f * y, 0.5f * z, x, y, z, float(s) / segments, float(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // b lies one ring below a; for r = 1, s = 0 they are 33 and 66, giving triangles 33,
            // 66, 34 and 34, 66, 67.
            const uint16_t a = static_cast<uint16_t>(r * (segments + 1) + s),
                           b = static_cast<uint16_t>(a + segments + 1);
            // Counter-clockwise seen from outside (the quads at the poles
            // lose one triangle to a zero area: left out).
            if (r != 0)
                shape.indices.insert(shape.indices.end(), {a, b, static_cast<uint16_t>(a + 1)});
            if (r != rings - 1)
                shape.indices.insert(shape.indices.end(),
                                     {static_cast<uint16_t>(a + 1), b, static_cast<uint16_t>(b + 1)});
        }
    }
    return shape;
}

Shape plane()
{
    Shape shape;
    shape.quad({{-0.5f, 0, 0.5f, 0, 1, 0, 0, 1},
                {0.5f, 0, 0.5f, 0, 1, 0, 1, 1},
                {0.5f, 0, -0.5f, 0, 1, 0, 1, 0},
                {-0.5f, 0, -0.5f, 0, 1, 0, 0, 0}});
    return shape;
}

}  // namespace

void createPrimitiveMeshes(Ogre::HardwareBufferManagerBase& buffers)
{
    cube().create(buffers, kPrimitiveMeshNames[0]);
    sphere().create(buffers, kPrimitiveMeshNames[1]);
    plane().create(buffers, kPrimitiveMeshNames[2]);
}

}  // namespace morvo::ogre1
