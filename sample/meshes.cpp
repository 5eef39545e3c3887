/*
 * Builds box, sphere and ground meshes in memory and hands them to the engine by name. Each
 * function fills a local MeshBuilder, through face for flat squares or through vertex and its own
 * indices for the sphere, then calls create. The exports must be bound and the engine created
 * first, since create uses the shared api and engine.
 */
#include "meshes.h"

#include "exports.h"
#include "editor_scene.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace sample {

namespace {

// Vertex records: position and normal, 6 floats.
struct MeshBuilder {
    std::vector<float> vertices;
    std::vector<uint16_t> indices;

    uint16_t vertex(float x, float y, float z, float nx, float ny, float nz)
    {
        vertices.insert(vertices.end(), {x, y, z, nx, ny, nz});
        // Six floats make a vertex, so 18 floats give index 2. Past 65536 vertices the cast would
        // wrap and triangles would use the wrong corners.
        return uint16_t(vertices.size() / 6 - 1);
    }
    // A square face of half size h around centre c, facing n = u x v, so
    // that its triangles wind counter-clockwise seen from the front.
    void face(const float* c, const float* u, const float* v, const float* n, float h)
    {
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        uint16_t first = 0;
        for (int k = 0; k < 4; ++k) {
            float p[3];
            for (int i = 0; i < 3; ++i)
                p[i] = c[i] + h * (corners[k][0] * u[i] + corners[k][1] * v[i]);
            const uint16_t index = vertex(p[0], p[1], p[2], n[0], n[1], n[2]);
            if (k == 0)
                first = index;
        }
        indices.insert(indices.end(), {first, uint16_t(first + 1), uint16_t(first + 2), first, uint16_t(first + 2),
                                       uint16_t(first + 3)});
    }
    void create(const char* name)
    {
        api->MeshManager_CreateManual(engine, name, uint32_t(vertices.size() / 6), vertices.data(),
                                      uint32_t(indices.size()), indices.data(), false, true, false, false, false);
    }
};

}  // namespace

void createBoxMesh(const char* name, float size)
{
    const float X[3] = {1, 0, 0}, Y[3] = {0, 1, 0}, Z[3] = {0, 0, 1};
    const float nX[3] = {-1, 0, 0}, nY[3] = {0, -1, 0}, nZ[3] = {0, 0, -1};
    const float h = size / 2;
    // Each row keeps n = u x v: Y x Z = X, but Z x Y = -X, so swapping u and v turns a face inside
    // out. Corners are not shared between faces, as each needs its own normal.
    struct Face {
        const float *n, *u, *v;
    } faces[] = {{X, Y, Z}, {nX, Z, Y}, {Y, Z, X}, {nY, X, Z}, {Z, X, Y}, {nZ, Y, X}};
    MeshBuilder mesh;
    for (const Face& f : faces) {
        const float c[3] = {f.n[0] * h, f.n[1] * h, f.n[2] * h};
        mesh.face(c, f.u, f.v, f.n, h);
    }
    mesh.create(name);
}

void createSphereMesh(const char* name, float radius, int rings, int segments)
{
    MeshBuilder mesh;
    const float pi = 3.14159265f;
    // Both loops include their end value: the column at phi = 2 pi repeats the one at 0, so the
    // index loop needs no wrap-around. Both counts must be at least 1, as they divide.
    for (int i = 0; i <= rings; ++i) {
        const float theta = pi * i / rings;
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2 * pi * j / segments;
            const float n[3] = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            mesh.vertex(radius * n[0], radius * n[1], radius * n[2], n[0], n[1], n[2]);
        }
    }
    // Along the ring first, then down: counter-clockwise seen from outside.
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // A ring holds segments + 1 vertices: with 16 segments, i = 1 and j = 2 give a = 19, b
            // = 20, d = 36, c = 37.
            const uint16_t a = uint16_t(i * (segments + 1) + j), b = uint16_t(a + 1);
            const uint16_t d = uint16_t(a + segments + 1), c = uint16_t(d + 1);
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
    mesh.create(name);
}

void createGroundMesh(const char* name, float size)
{
    const float centre[3] = {0, 0, 0}, up[3] = {0, 1, 0}, X[3] = {1, 0, 0}, Z[3] = {0, 0, 1};
    MeshBuilder mesh;
    mesh.face(centre, Z, X, up, size / 2);
    mesh.create(name);
}

}  // namespace sample
