#pragma once
// What a buffer refilled every frame holds, so it is only rewritten when its contents change: a
// still screen or scene uploads nothing. The store grows by half again when it must grow (a
// growing stream settles) and is orphaned on each write so the driver need not wait for it.
#include <cstddef>
#include <vector>

namespace platform {

class GlStreamedData {
public:
    /// Writes `bytes` of `data` into the buffer bound to `target` unless it holds exactly those
    /// bytes already; returns the bytes written (0 when nothing changed).
    size_t Write(unsigned target, const void* data, size_t bytes);

private:
    size_t capacity_ = 0;
    std::vector<unsigned char> held_;
};

}  // namespace platform
