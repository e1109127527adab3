#pragma once
// What the game asks of the network: a GET of one address whose reply body
// arrives later, between frames, on the game's own thread. HttpClient is the
// real one; tests put fakes in its place.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/net/HttpHandle.h"

namespace eng {

// Limits of one transfer.
struct HttpOptions {
    long connectTimeoutMs = 10000;        // to open the connection, TLS included
    long totalTimeoutMs = 30000;          // the whole transfer, redirects included
    std::size_t maxBytes = 512 * 1024;    // reply bodies beyond this fail
    long maxRedirects = 3;
};

// How a transfer ended. `ok` only for a complete body with a 2xx status.
struct HttpResult {
    bool ok = false;
    long status = 0;     // HTTP status of the last reply (0: none)
    std::string body;
    std::string error;   // why it failed (empty when ok)
};

class HttpTransport {
public:
    using Completion = std::function<void(HttpResult& result)>;
    virtual ~HttpTransport() = default;
    // Starts a GET; `done` runs once, between frames, unless the handle is
    // dropped or cancelled first. Runs every transfer's `done`, failures too.
    virtual HttpHandle get(const std::string& url, const HttpOptions& options, Completion done) = 0;
};

}  // namespace eng
