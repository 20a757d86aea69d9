#pragma once
// Exact ray and overlap tests for the primitive shapes, in the shape's own frame (the shape is
// centred on the origin; capsules lie along `axis`). They are much cheaper than the general
// convex casts and contact tests, which matters for queries that run every physics step.
#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btVector3.h>

class btConvexShape;
class btTransform;

namespace platform {

class ShapeTests {
public:
    /// Ray from `o` along unit `d` up to `maxT`; on a hit gives the distance `t` and the outward
    /// unit normal `n`. A ray that starts inside the shape does not hit it.
    static bool RaySphere(const btVector3& o, const btVector3& d, btScalar maxT, btScalar radius,
                          btScalar& t, btVector3& n);
    static bool RayBox(const btVector3& o, const btVector3& d, btScalar maxT, const btVector3& half,
                       btScalar& t, btVector3& n);
    static bool RayCapsule(const btVector3& o, const btVector3& d, btScalar maxT, btScalar radius,
                           btScalar halfHeight, int axis, btScalar& t, btVector3& n);

    /// What a sweep test could tell.
    enum class Sweep { Hit, Miss, Unknown };
    /// The capsule around segment `a`-`b` of `radius`, moved along unit `d` up to `maxT`,
    /// against the box: exact when `d` runs along one of the box's axes and the capsule's
    /// leading end sphere meets that face square on (distance `t`, contact `p`, the face's
    /// normal `n`), or stays short of the face's plane (Miss). Unknown in every other case
    /// (the capsule starts across the plane, or would meet an edge), for the general cast.
    static Sweep CapsuleBoxAlongAxis(const btVector3& a, const btVector3& b, btScalar radius,
                                     const btVector3& d, btScalar maxT, const btVector3& half,
                                     btScalar& t, btVector3& p, btVector3& n);

    /// What a cheap bound could tell about an overlap.
    enum class Overlap { Touch, Apart, Unknown };
    /// A capsule centred at `c` (radius `radius`, inner half length `halfHeight`, any axis)
    /// against the box, by its centre's distance to the box: Touch when that is clearly within
    /// `radius`, Apart when clearly beyond the capsule's reach, Unknown near either bound (the
    /// slack keeps the answer the exact test would give).
    static Overlap CapsuleBoxBound(const btVector3& c, btScalar radius, btScalar halfHeight,
                                   const btVector3& half);
    /// Whether a sphere at `c` of radius `r` touches the shape.
    static bool SphereBox(const btVector3& c, btScalar r, const btVector3& half);
    /// The same for a capsule of `radius` around ±`halfHeight` along `axis`.
    static bool SphereCapsule(const btVector3& c, btScalar r, btScalar radius, btScalar halfHeight,
                              int axis);
    /// The same for the triangle (a, b, v).
    static bool SphereTriangle(const btVector3& c, btScalar r, const btVector3& a,
                               const btVector3& b, const btVector3& v);
    /// Whether box B (half extents `halfB`, rotation `rot` and centre `pos` in A's frame)
    /// touches box A (half extents `halfA`, centred on the origin).
    static bool BoxBox(const btVector3& halfA, const btVector3& halfB, const btMatrix3x3& rot,
                       const btVector3& pos);
    /// Whether two convex shapes touch, margins included (general, slower).
    static bool ConvexConvex(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                             const btTransform& tb);

    /// The point of triangle (a, b, v) closest to `p`.
    static btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                       const btVector3& v);
};

}  // namespace platform
