// The values of the interface in the renderer's math types. Hosts pass
// vectors as float[3], quaternions as float[4] x, y, z, w (the renderer keeps
// w first), rays as float[6] origin then direction. Every crossing goes
// through these, so the component order is written down once.
#pragma once

#include <OGRE/OgreQuaternion.h>
#include <OGRE/OgreRay.h>
#include <OGRE/OgreVector.h>

namespace morvo {

static_assert(sizeof(Ogre::Real) == 4, "the interface passes 32-bit floats");
static_assert(sizeof(Ogre::Vector3) == 3 * sizeof(float) && sizeof(Ogre::Vector2) == 2 * sizeof(float),
              "vectors are plain floats");
static_assert(sizeof(Ogre::Ray) == 6 * sizeof(float), "a ray is six floats, origin then direction");

inline Ogre::Vector3 toVector3(const float* v) { return Ogre::Vector3(v[0], v[1], v[2]); }
inline Ogre::Vector2 toVector2(const float* v) { return Ogre::Vector2(v[0], v[1]); }

inline void write(const Ogre::Vector3& v, float* out)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

inline Ogre::Quaternion toQuaternion(const float* xyzw) { return Ogre::Quaternion(xyzw[3], xyzw[0], xyzw[1], xyzw[2]); }

inline void write(const Ogre::Quaternion& q, float* xyzw)
{
    xyzw[0] = q.x;
    xyzw[1] = q.y;
    xyzw[2] = q.z;
    xyzw[3] = q.w;
}

inline Ogre::Ray toRay(const float* ray)
{
    return Ogre::Ray(Ogre::Vector3(ray[0], ray[1], ray[2]), Ogre::Vector3(ray[3], ray[4], ray[5]));
}

inline void write(const Ogre::Ray& ray, float* out)
{
    write(ray.getOrigin(), out);
    write(ray.getDirection(), out + 3);
}

}  // namespace morvo
