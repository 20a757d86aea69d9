#pragma once
// What the game asks of HTTP: one asynchronous GET with the answer on the main thread.
// Tests replace the real client with a scripted one.
#include <functional>
#include <string>

#include "platform/net/HttpResult.h"

namespace platform {

class HttpRequester {
public:
    /// Receives the result of one request.
    using Callback = std::function<void(const HttpResult&)>;

    virtual ~HttpRequester() = default;

    /// Starts a GET of `url` and returns at once; `onDone` runs exactly once on the main thread
    /// (through MainThreadQueue) with the result, and never after the requester is destroyed.
    virtual void Get(const std::string& url, Callback onDone) = 0;
};

}  // namespace platform
