#pragma once
#include <string>

namespace platform {

/// How an HTTP request ended; the split a caller needs to word its report.
enum class HttpOutcome {
    /// A 2xx reply with its whole body.
    Success,
    /// No usable reply: bad URL, refused or failed connection, time-out, TLS failure, cancelled.
    ConnectionError,
    /// The server replied with a status outside 2xx; the body is kept.
    ProtocolError,
    /// The reply could not be taken in: its body is larger than the cap.
    DataError,
};

/// The result of one GET, handed to its callback on the main thread.
struct HttpResult {
    /// How the request ended.
    HttpOutcome outcome = HttpOutcome::ConnectionError;
    /// HTTP status code of the final reply; 0 when none arrived.
    int status = 0;
    /// Reply body; whole on Success and ProtocolError, empty otherwise.
    std::string body;
    /// What went wrong, for logs; empty on Success.
    std::string error;

    /// True for a 2xx reply with its whole body.
    bool Ok() const { return outcome == HttpOutcome::Success; }
};

}  // namespace platform
