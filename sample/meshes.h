// The sample's meshes, built from its own arrays with MeshManager_CreateManual:
// vertices of position and normal, 16-bit indices, triangles wound
// counter-clockwise seen from outside.
#pragma once

namespace sample {

void createBoxMesh(const char* name, float size);
void createSphereMesh(const char* name, float radius, int rings, int segments);
// A square of the given side in the plane y = 0, facing up.
void createGroundMesh(const char* name, float size);

}  // namespace sample
