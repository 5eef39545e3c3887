// Footing on OGRE 1.12: the primitive meshes every engine starts with, so
// that a first program can place an item without building a mesh.
//   "Morvo/Cube"    1 x 1 x 1, centred on the origin
//   "Morvo/Sphere"  radius 0.5, centred on the origin (32 segments, 16 rings)
//   "Morvo/Plane"   1 x 1 in x and z at y = 0, facing +y
// Triangle lists with normals and texture coordinates, built the way
// MeshManager_CreateManual builds a host's mesh (so picking reads them back).
#pragma once

namespace Ogre {
class HardwareBufferManagerBase;
}

namespace morvo::ogre1 {

extern const char* const kPrimitiveMeshNames[3];

void createPrimitiveMeshes(Ogre::HardwareBufferManagerBase& buffers);

}  // namespace morvo::ogre1
