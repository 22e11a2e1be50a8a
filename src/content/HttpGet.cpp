/*
 * Runs one bounded, cancellable GET with cpp-httplib. HttpGetInto splits the URL and builds a
 * client with the limits, no redirections, no keep-alive and the proxy if one applies. It
 * registers that client with the HttpCancel handle while the request runs, so Cancel from another
 * thread can stop it. A header callback decides whether the body is wanted, and a data callback
 * enforces the size, time and cancel bounds and keeps or forwards each piece. The flags then pick
 * one failure reason in a fixed order.
 */
#include "content/HttpGet.h"

#include "content/ProxyConfig.h"

#include <httplib.h>

#include <chrono>
#include <mutex>

struct HttpCancel::Impl
{
    // Guards `client`. Cancel holds it while calling stop(), so it never stops a client that the
    // registration has already cleared.
    std::mutex mutex;
    std::atomic<bool> cancelled{false};
    httplib::Client* client = nullptr;  // the request in flight, if any
};

HttpCancel::HttpCancel() : impl(std::make_unique<Impl>()) {}
HttpCancel::~HttpCancel() = default;

void HttpCancel::Cancel()
{
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->cancelled = true;
    if (impl->client)
        impl->client->stop();
}

bool HttpCancel::IsCancelled() const { return impl->cancelled; }

namespace {

struct UrlParts
{
    std::string origin;  // "http://host:port"
    std::string host;
    std::string target;  // path and query
};

bool SplitHttpUrl(const std::string& url, UrlParts& parts)
{
    const std::string scheme = "http://";
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0)
        return false;
    const auto slash = url.find('/', scheme.size());
    // With no slash, npos minus the scheme length still reaches the end, so the whole rest becomes
    // the authority.
    const std::string authority = url.substr(scheme.size(), slash - scheme.size());
    if (authority.empty() || authority.find_first_of("@ \t\r\n") != std::string::npos)
        return false;
    parts.origin = scheme + authority;
    parts.target = slash == std::string::npos ? "/" : url.substr(slash);
    const auto colon = authority.rfind(':');
    parts.host = authority[0] == '[' ? authority.substr(0, authority.find(']') + 1)
                                     : authority.substr(0, colon == std::string::npos ? authority.size() : colon);
    return true;
}

// Redirections are not followed, and their bodies are no content even when they parse as XML.
bool IsSuccess(int status) { return status >= 200 && status < 300; }

bool DeclaredLengthAbove(const std::string& length, std::size_t limit)
{
    if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Empty or non-digit lengths are not judged here, since the running byte count bounds them.
    // More than 15 digits counts as above the limit before stoull could overflow.
    return length.size() > 15 || std::stoull(length) > limit;
}

// Registers the client with the cancel handle for the time of the request.
class CancelRegistration
{
public:
    CancelRegistration(HttpCancel& cancel, httplib::Client& client) : cancel(cancel)
    {
        std::lock_guard<std::mutex> lock(cancel.impl->mutex);
        cancel.impl->client = &client;
    }
    ~CancelRegistration()
    {
        std::lock_guard<std::mutex> lock(cancel.impl->mutex);
        cancel.impl->client = nullptr;
    }

private:
    HttpCancel& cancel;
};

} // namespace

std::string RequestTarget(const std::string& pathAndQuery)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string target;
    target.reserve(pathAndQuery.size());
    for (const char c : pathAndQuery)
    {
        const auto byte = static_cast<unsigned char>(c);
        // Example: a space becomes "%20" and the byte 0xC3 becomes "%C3".
        if (byte <= 0x20 || byte >= 0x7F)
        {
            target += '%';
            target += hex[byte >> 4];
            target += hex[byte & 0x0F];
        }
        else
            target += c;
    }
    return target;
}

HttpReply HttpGet(const std::string& url, const HttpLimits& limits, HttpCancel& cancel)
{
    return HttpGetInto(url, limits, cancel, {});
}

HttpReply HttpGetInto(const std::string& url, const HttpLimits& limits, HttpCancel& cancel, const HttpBodySink& sink)
{
    HttpReply reply;
    UrlParts parts;
    if (!SplitHttpUrl(url, parts))
    {
        reply.failure = "not an http URL";
        return reply;
    }

    httplib::Client client(parts.origin);
    client.set_connection_timeout(limits.connectSeconds);
    client.set_read_timeout(limits.readSeconds);
    client.set_write_timeout(limits.readSeconds);
    client.set_follow_location(false);
    client.set_keep_alive(false);
    // The library's own encoding would rewrite '+', ',', ';' and quotes too; the target goes as written.
    client.set_url_encode(false);
    const ProxySetting proxy = HttpProxy();
    if (UsesProxy(proxy, parts.host))
        client.set_proxy(proxy.host, proxy.port);

    // The deadline is checked only as data arrives; silence is bounded by the read timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.totalSeconds);
    bool tooBig = false;
    bool tooSlow = false;
    bool refused = false;  // the sink wanted no more
    std::size_t received = 0;
    httplib::Result result{nullptr, httplib::Error::Unknown};
    {
        CancelRegistration registration(cancel, client);
        // Checked after registering: a Cancel that came before registration found no client to
        // stop, and a later one will stop this client.
        if (cancel.IsCancelled())
        {
            reply.failure = "cancelled";
            return reply;
        }
        result = client.Get(
            RequestTarget(parts.target),
            [&](const httplib::Response& response) {
                reply.status = response.status;
                const std::string length = response.get_header_value("Content-Length");
                tooBig = DeclaredLengthAbove(length, limits.maxBytes);
                // Returning false ends the request before the body, so the body of a non-2xx
                // reply, or of one declared too big, is never read.
                const bool wanted = IsSuccess(response.status) && !tooBig && !cancel.IsCancelled();
                if (wanted && sink.begin)
                    sink.begin(length.empty() || length.find_first_not_of("0123456789") != std::string::npos
                                   ? 0
                                   : std::stoull(length));
                return wanted;
            },
            [&](const char* data, size_t size) {
                received += size;
                // The running total also catches a missing or false Content-Length: with maxBytes
                // 100, pieces of 60 and 50 stop the request at 110.
                tooBig = received > limits.maxBytes;
                tooSlow = std::chrono::steady_clock::now() > deadline;
                if (tooBig || tooSlow || cancel.IsCancelled())
                    return false;
                if (!sink.piece)
                    reply.body.append(data, size);
                else if (!sink.piece(data, size))
                    return !(refused = true);
                return true;
            });
    }

    // Cancellation is checked first, since a stopped client also reports a transport error.
    if (cancel.IsCancelled())
        reply.failure = "cancelled";
    else if (tooBig)
        reply.failure = "reply too big";
    else if (tooSlow)
        reply.failure = "reply too slow";
    else if (refused)
        reply.failure = "refused by the receiver";
    else if (!result)
        reply.failure = httplib::to_string(result.error());
    else if (!IsSuccess(reply.status))
        reply.failure = "status " + std::to_string(reply.status);
    else
        reply.ok = true;
    // A partial or rejected body never reaches the caller.
    if (!reply.ok)
        reply.body.clear();
    return reply;
}
