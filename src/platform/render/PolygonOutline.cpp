/*
 * Registers the outline's corner list as the reflected field "points".
 */
#include "platform/render/PolygonOutline.h"

namespace platform {

void PolygonOutline::Reflect(TypeBuilder<PolygonOutline>& t) {
    t.Field("points", &PolygonOutline::points);
}

}  // namespace platform
