#pragma once
#include "content/ReplyReader.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Bounds for one request, so a silent or endless server costs a known amount of time and memory.
struct HttpLimits
{
    int connectSeconds = 10;
    int readSeconds = 10;   // longest silence while waiting for data
    int totalSeconds = 60;  // whole attempt, however slowly the data trickles in
    std::size_t maxBytes = MaxReplyBytes;
};

struct HttpReply
{
    bool ok = false;  // connected, status 2xx, whole body read within the limits
    int status = 0;
    std::string body;
    std::string failure;  // why not ok, for the program's developers
};

// Lets another thread stop a request that is in flight.
class HttpCancel
{
public:
    HttpCancel();
    ~HttpCancel();
    void Cancel();
    bool IsCancelled() const;

    struct Impl;
    std::unique_ptr<Impl> impl;
};

// A path and query as they go on the request line: byte for byte as written, with only the bytes that
// cannot stand there (space, control bytes, bytes outside ASCII) percent-escaped. '%', '+', ',', ';'
// and quotes stay as they are: the server gets the link target the content named.
std::string RequestTarget(const std::string& pathAndQuery);

// One blocking GET of RequestTarget(the URL's path), redirections not followed, through the proxy of SetHttpProxy unless the host is
// exempt. Meant for a worker thread; `cancel` may be set from any thread.
HttpReply HttpGet(const std::string& url, const HttpLimits& limits, HttpCancel& cancel);

// Takes a reply's body piece by piece instead of keeping it in HttpReply::body (a program download).
struct HttpBodySink
{
    std::function<void(std::uint64_t declaredLength)> begin;  // once, for a 2xx reply; 0: no length given
    std::function<bool(const char* data, std::size_t size)> piece;  // false stops the request
};

// HttpGet with the body handed to `sink`; the same limits, proxy rules and cancelling.
HttpReply HttpGetInto(const std::string& url, const HttpLimits& limits, HttpCancel& cancel, const HttpBodySink& sink);

// What carries one attempt; tests put a fake in its place.
using HttpTransport = std::function<HttpReply(const std::string& url, const HttpLimits& limits, HttpCancel& cancel)>;
