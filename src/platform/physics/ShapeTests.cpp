/*
 * Answers ray, sweep and overlap questions with direct arithmetic; ConvexConvex alone hands the
 * work to Bullet's iterative GJK solver. The functions share no state and write their output
 * parameters only on a hit, so a caller must not read them otherwise. RayCapsule reuses RaySphere
 * for its ends, SphereTriangle measures to the point ClosestOnTriangle finds, and the capsule
 * tests work from the nearest point of the inner segment. Overlap tests compare squared distances
 * where they can, which saves a square root.
 */
#include "platform/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace platform {
namespace {

// Serves both as the threshold for near-parallel directions and tiny divisors and as the padding
// in BoxBox.
constexpr btScalar EPS = 1e-6f;

btVector3 Axis(int axis) {
    btVector3 v(0, 0, 0);
    v[axis] = 1;
    return v;
}

// The capsule's inner segment is centred on the origin, so clamping one coordinate gives the
// nearest point. `halfHeight` must not be negative, since std::clamp needs ordered bounds.
btVector3 ClosestOnSegment(const btVector3& p, btScalar halfHeight, int axis) {
    btVector3 q(0, 0, 0);
    q[axis] = std::clamp(p[axis], -halfHeight, halfHeight);
    return q;
}

}  // namespace

// Solves |o + d*t| = radius. With `d` of unit length the quadratic's leading factor is 1, so a
// longer or shorter `d` gives wrong distances. From (0,0,-5) along +Z with radius 1: b = -5, c =
// 24, disc = 1, so the hit is at 4 with normal (0,0,-1).
bool ShapeTests::RaySphere(const btVector3& o, const btVector3& d, btScalar maxT, btScalar radius,
                           btScalar& t, btVector3& n) {
    const btScalar b = o.dot(d);
    const btScalar c = o.length2() - radius * radius;
    if (c <= 0 || b > 0) return false;  // inside, or outside and moving away
    const btScalar disc = b * b - c;
    if (disc < 0) return false;
    const btScalar hit = -b - std::sqrt(disc);
    if (hit > maxT) return false;
    // Rounding can push a hit right at the surface slightly below zero.
    t = std::max<btScalar>(hit, 0);
    n = (o + d * t) / radius;
    return true;
}

// With half extents of 1, a ray from (-5,0,0) along +X enters the X slab at 4 and leaves at 6; Y
// and Z are parallel and contain it, so t = 4 and the normal is (-1,0,0).
bool ShapeTests::RayBox(const btVector3& o, const btVector3& d, btScalar maxT,
                        const btVector3& half, btScalar& t, btVector3& n) {
    if (std::abs(o.x()) <= half.x() && std::abs(o.y()) <= half.y() && std::abs(o.z()) <= half.z())
        return false;
    // Slabs: the ray enters the box where it has entered the last slab (that face is hit).
    btScalar enter = -BT_LARGE_FLOAT, exit = maxT;
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a slab never crosses its planes: it is either outside for good or
        // unconstrained by this axis. Skipping it also avoids dividing by almost zero.
        if (std::abs(d[i]) < EPS) {
            if (std::abs(o[i]) > half[i]) return false;
            continue;
        }
        const btScalar inv = 1 / d[i];
        const btScalar t1 = (-half[i] - o[i]) * inv;
        const btScalar t2 = (half[i] - o[i]) * inv;
        const btScalar near = std::min(t1, t2);
        if (near > enter) {
            enter = near;
            face = i;
        }
        exit = std::min(exit, std::max(t1, t2));
    }
    // `exit` began at maxT, so enter > exit covers hits beyond the range as well as slabs that
    // don't overlap. A negative `enter` means the box lies behind the origin.
    if (face < 0 || enter > exit || enter < 0) return false;
    t = enter;
    n = btVector3(0, 0, 0);
    n[face] = d[face] > 0 ? -1 : 1;
    return true;
}

ShapeTests::Sweep ShapeTests::CapsuleBoxAlongAxis(const btVector3& a, const btVector3& b,
                                                  btScalar radius, const btVector3& d,
                                                  btScalar maxT, const btVector3& half, btScalar& t,
                                                  btVector3& p, btVector3& n) {
    const int axis = d.closestAxis();
    const btScalar sign = d[axis] > 0 ? 1 : -1;
    for (int i = 0; i < 3; ++i)
        if (i != axis && d[i] != 0) return Sweep::Unknown;
    // The capsule's farthest point along d leads: nothing of it reaches the face's plane first.
    const btVector3& lead = a[axis] * sign >= b[axis] * sign ? a : b;
    const btScalar front = lead[axis] * sign + radius;
    const btScalar gap = -half[axis] - front;
    if (gap < 0) return Sweep::Unknown;
    if (gap > maxT) return Sweep::Miss;
    // Only if the leading end's centre projects onto the face does its sphere touch the face
    // before an edge.
    for (int i = 0; i < 3; ++i)
        if (i != axis && std::abs(lead[i]) > half[i]) return Sweep::Unknown;
    t = gap;
    n = btVector3(0, 0, 0);
    n[axis] = -sign;
    p = lead;
    p[axis] = -half[axis] * sign;
    return Sweep::Hit;
}

bool ShapeTests::RayCapsule(const btVector3& o, const btVector3& d, btScalar maxT, btScalar radius,
                            btScalar halfHeight, int axis, btScalar& t, btVector3& n) {
    if ((o - ClosestOnSegment(o, halfHeight, axis)).length2() <= radius * radius) return false;
    // A capsule is the union of a finite cylinder and two spheres: its first hit is the
    // earliest first hit among them.
    btScalar best = maxT;
    bool found = false;
    const btVector3 up = Axis(axis);
    btScalar ts;
    btVector3 ns;
    for (const btScalar end : {-halfHeight, halfHeight}) {
        // Passing `best` as the range lets the second end replace the first only with a hit no
        // farther away.
        if (RaySphere(o - up * end, d, best, radius, ts, ns) && ts <= best) {
            best = ts;
            found = true;
        }
    }
    // Taking out the parts along the axis leaves a 2D ray against a circle. `a` is the squared
    // length of the remaining direction; near zero the ray runs along the axis and can only meet
    // the end spheres.
    const btScalar dd = d.dot(up), od = o.dot(up);
    const btScalar a = 1 - dd * dd;
    if (a > EPS && halfHeight > 0) {
        const btScalar b = o.dot(d) - od * dd;
        const btScalar c = o.length2() - od * od - radius * radius;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            const btScalar tc = (-b - std::sqrt(disc)) / a;
            const btScalar y = od + tc * dd;
            // The quadratic describes an endless cylinder, so a hit counts only between the two
            // ends. An origin inside that cylinder but past an end gives a negative tc and is left
            // to the spheres.
            if (tc >= 0 && tc <= best && std::abs(y) < halfHeight) {
                best = tc;
                found = true;
            }
        }
    }
    if (!found) return false;
    t = best;
    const btVector3 p = o + d * t;
    // The offset from the nearest segment point is the outward direction on both the side and the
    // ends, so the sphere normals in `ns` aren't needed.
    n = (p - ClosestOnSegment(p, halfHeight, axis)).normalized();
    return true;
}

bool ShapeTests::SphereBox(const btVector3& c, btScalar r, const btVector3& half) {
    const btVector3 q(std::clamp(c.x(), -half.x(), half.x()),
                      std::clamp(c.y(), -half.y(), half.y()),
                      std::clamp(c.z(), -half.z(), half.z()));
    return (c - q).length2() <= r * r;
}

// A sphere of `radius` at the centre lies inside the capsule whichever way it points, and no part
// reaches beyond radius + halfHeight. With both 0.5 the slack is 0.002: up to 0.498 is Touch,
// above 1.002 Apart.
ShapeTests::Overlap ShapeTests::CapsuleBoxBound(const btVector3& c, btScalar radius,
                                                btScalar halfHeight, const btVector3& half) {
    const btVector3 q(std::clamp(c.x(), -half.x(), half.x()),
                      std::clamp(c.y(), -half.y(), half.y()),
                      std::clamp(c.z(), -half.z(), half.z()));
    const btScalar d = (c - q).length();
    const btScalar reach = radius + halfHeight;
    const btScalar slack = 1e-3f * (1 + reach);
    if (d <= radius - slack) return Overlap::Touch;
    if (d > reach + slack) return Overlap::Apart;
    return Overlap::Unknown;
}

bool ShapeTests::SphereCapsule(const btVector3& c, btScalar r, btScalar radius, btScalar halfHeight,
                               int axis) {
    const btScalar reach = r + radius;
    return (c - ClosestOnSegment(c, halfHeight, axis)).length2() <= reach * reach;
}

bool ShapeTests::SphereTriangle(const btVector3& c, btScalar r, const btVector3& a,
                                const btVector3& b, const btVector3& v) {
    return (c - ClosestOnTriangle(c, a, b, v)).length2() <= r * r;
}

btVector3 ShapeTests::ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                        const btVector3& c) {
    // Voronoi regions of the vertices, then the edges, then the face.
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are the unscaled weights of c, b and a for the projected point; one that isn't
    // positive puts the point on or beyond the opposite edge. The divisor d1 - d3 equals the
    // squared length of ab.
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.25,0.25,1), va = 0.5 and vb = vc =
    // 0.25, giving (0.25,0.25,0).
    const btScalar denom = va + vb + vc;
    if (std::abs(denom) < EPS) return a;  // degenerate triangle
    return a + ab * (vb / denom) + ac * (vc / denom);
}

bool ShapeTests::BoxBox(const btVector3& halfA, const btVector3& halfB, const btMatrix3x3& rot,
                        const btVector3& pos) {
    // Separating axes: the 3 + 3 face normals and the 9 edge cross products.
    btMatrix3x3 absRot;
    // Parallel edges have a cross product near zero, where rounding could fake a separation. The
    // padding tips such cases toward touching.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absRot[i][j] = std::abs(rot[i][j]) + EPS;
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = halfB.dot(absRot[i]);
        if (std::abs(pos[i]) > halfA[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra =
            halfA.x() * absRot[0][j] + halfA.y() * absRot[1][j] + halfA.z() * absRot[2][j];
        const btScalar p = pos.x() * rot[0][j] + pos.y() * rot[1][j] + pos.z() * rot[2][j];
        if (std::abs(p) > ra + halfB[j]) return false;
    }
    // The axis is A's edge i crossed with B's edge j. It isn't normalized, because its length
    // scales both sides of the comparison alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = halfA[i1] * absRot[i2][j] + halfA[i2] * absRot[i1][j];
            const btScalar rb = halfB[j1] * absRot[i][j2] + halfB[j2] * absRot[i][j1];
            const btScalar p = pos[i2] * rot[i1][j] - pos[i1] * rot[i2][j];
            if (std::abs(p) > ra + rb) return false;
        }
    }
    return true;
}

bool ShapeTests::ConvexConvex(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                              const btTransform& tb) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    // The solver needs a nonzero starting direction, which coinciding origins can't supply.
    const btVector3 start = guess.fuzzyZero() ? btVector3(1, 0, 0) : guess;
    // Distance works on the shapes without their margins: inside those cores it fails.
    if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, start, result)) return true;
    return result.distance <= a.getMargin() + b.getMargin();
}

}  // namespace platform
