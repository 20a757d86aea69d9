/*
 * Keeps a CPU copy of the last write and touches GL only when the new bytes differ in length or
 * content.
 */
#include "platform/render/gl/GlStreamedData.h"

#include <epoxy/gl.h>

#include <cstring>

namespace platform {

size_t GlStreamedData::Write(unsigned target, const void* data, size_t bytes) {
    if (bytes == held_.size() && (bytes == 0 || std::memcmp(held_.data(), data, bytes) == 0))
        return 0;
    if (bytes > capacity_) {
        // A first write of 100 bytes reserves 150, so later writes up to 150 keep the size.
        capacity_ = bytes + bytes / 2;
        held_.reserve(capacity_);
    }
    glBufferData(target, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    const auto* begin = static_cast<const unsigned char*>(data);
    held_.assign(begin, begin + bytes);
    return bytes;
}

}  // namespace platform
