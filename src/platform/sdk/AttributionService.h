#pragma once
// The attribution service: the install's conversion data, a table that arrives some time
// after start (or never) and then stays the same for the run.
#include <functional>
#include <optional>

#include "platform/sdk/StringTable.h"

namespace platform {

class AttributionService {
public:
    /// Receives the conversion data when it arrives.
    using ArrivalCallback = std::function<void(const StringTable&)>;

    virtual ~AttributionService() = default;

    /// The conversion data once it has arrived; nullopt before.
    virtual std::optional<StringTable> ConversionData() const = 0;
    /// `onArrived` runs once on the main thread when the data arrives; replaces the previous
    /// handler; not called for data that arrived before it was set (read ConversionData).
    virtual void SetConversionDataListener(ArrivalCallback onArrived) = 0;
};

}  // namespace platform
