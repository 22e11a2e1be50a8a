// lumora-sample-server: the content server the program talks to out of the box, on 127.0.0.1 only.
#include "Routes.h"
#include "UpdateOffer.h"

#include <httplib.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

httplib::Server* running = nullptr;

void StopOnSignal(int) {
    if (running)
        running->stop();
}

int Usage(const char* program, int code)
{
    (code ? std::cerr : std::cout) << "Usage: " << program << " [--port N] [--offer-update FILE ...]\n"
                                   << "Serves sample daily readings on http://127.0.0.1:N/ (default N: "
                                   << LUMORA_SAMPLE_PORT << ").\n"
                                   << UpdateOfferUsage;
    return code;
}

bool ParsePort(const char* text, int& port)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 1 || value > 65535)
        return false;
    port = static_cast<int>(value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int port = LUMORA_SAMPLE_PORT;
    UpdateOffer offer;
    for (int i = 1; i < argc; ++i)
    {
        bool offerValid = true;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return Usage(argv[0], 0);
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc && ParsePort(argv[i + 1], port))
            ++i;
        else if (!ParseOfferOption(argc, argv, i, offer, offerValid) || !offerValid)
            return Usage(argv[0], 2);
    }

    httplib::Server server;
    // Without the library's default port sharing, a second server on a taken port fails instead of
    // silently splitting the requests with the first.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
    });
    std::string offerError;
    if (offer.active && !InstallUpdateOffer(server, offer, offerError))
    {
        std::cerr << "lumora-sample-server: " << offerError << "\n";
        return 1;
    }
    AddRoutes(server);
    if (!server.bind_to_port("127.0.0.1", port))
    {
        std::cerr << "lumora-sample-server: port " << port
                  << " on 127.0.0.1 is already in use (or not available); start it with --port N "
                     "for another one.\n";
        return 1;
    }
    running = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    std::cout << "lumora-sample-server: serving on http://127.0.0.1:" << port << "/" << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}
