// lumora-sample-server: the content server the program talks to out of the box, on 127.0.0.1 only.
#include "Export.h"
#include "Readings.h"
#include "Routes.h"
#include "UpdateOffer.h"

#include <httplib.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// The server that a signal stops. It stays null until the port is bound, and the signal handlers
// are installed only after it is set.
httplib::Server* running = nullptr;

// Signal handler for SIGINT and SIGTERM. Stopping the server makes listen_after_bind return, so
// main ends and yields its exit code.
void StopOnSignal(int) {
    if (running)
        running->stop();
}

// Help goes to stdout with code 0 and a usage error goes to stderr. The code is handed back so
// that callers can write `return Usage(...)`.
int Usage(const char* program, int code)
{
    (code ? std::cerr : std::cout) << "Usage: " << program << " [--port N] [--offer-update FILE ...]\n"
                                   << "       " << program << " --export DIR --year YYYY\n"
                                   << "Serves daily readings on http://127.0.0.1:N/ (default N: " << LUMORA_SAMPLE_PORT
                                   << "), or writes every answer of a year into DIR as static files, with\n"
                                   << "DIR/lumora-nginx.conf to serve them.\n"
                                   << UpdateOfferUsage;
    return code;
}

// Rejects an empty text, trailing characters ("80x") and values outside lowest..highest, leaving
// `number` untouched on failure. For example, "8080" with 1..65535 gives 8080, while "0" fails.
bool ParseNumber(const char* text, int lowest, int highest, int& number)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < lowest || value > highest)
        return false;
    number = static_cast<int>(value);
    return true;
}

// Returns the process exit code: 1 with the reason on stderr when the year cannot be written, else
// 0.
int Export(const std::string& folder, int year)
{
    std::string error;
    if (!ExportYear(folder, year, error))
    {
        std::cerr << "lumora-sample-server: " << error << "\n";
        return 1;
    }
    std::cout << "lumora-sample-server: the answers of " << year << " are in " << folder << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int port = LUMORA_SAMPLE_PORT;
    UpdateOffer offer;
    std::string exportFolder;
    int exportYear = 0;
    // An option with a missing or bad value (for example "--port 0") is not taken by the branches
    // below and falls through to ParseOfferOption. When that does not accept it, usage code 2 ends
    // the start.
    for (int i = 1; i < argc; ++i)
    {
        // Reset for each argument, since ParseOfferOption can clear it for an option it knows but
        // whose value is wrong.
        bool offerValid = true;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return Usage(argv[0], 0);
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc && ParseNumber(argv[i + 1], 1, 65535, port))
            ++i;
        else if (std::strcmp(argv[i], "--export") == 0 && i + 1 < argc && *argv[i + 1])
            exportFolder = argv[++i];
        else if (std::strcmp(argv[i], "--year") == 0 && i + 1 < argc && ParseNumber(argv[i + 1], 1, 9999, exportYear))
            ++i;
        else if (!ParseOfferOption(argc, argv, i, offer, offerValid) || !offerValid)
            return Usage(argv[0], 2);
    }

    // Export needs both --export and --year, and one without the other is a usage error.
    // exportYear stays 0 unless a year in 1..9999 was read.
    if (exportFolder.empty() != (exportYear == 0))
        return Usage(argv[0], 2);
    // Export mode only writes files and ends without starting a server.
    if (!exportFolder.empty())
        return Export(exportFolder, exportYear);

    PrepareReadings();
    httplib::Server server;
    // Without the library's default port sharing, a second server on a taken port fails instead of
    // silently splitting the requests with the first.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
    });
    std::string offerError;
    // The offer's routes are installed only when a program file was given, and they are added
    // before the regular routes.
    if (!offer.programFile.empty() && !InstallUpdateOffer(server, offer, offerError))
    {
        std::cerr << "lumora-sample-server: " << offerError << "\n";
        return 1;
    }
    AddRoutes(server);
    // Binding separately from listening lets a taken port be reported plainly, before anything is
    // announced as serving.
    if (!server.bind_to_port("127.0.0.1", port))
    {
        std::cerr << "lumora-sample-server: port " << port
                  << " on 127.0.0.1 is already in use (or not available); start it with --port N "
                     "for another one.\n";
        return 1;
    }
    // Set after a successful bind and before the handlers, so a handler never runs without a
    // server to stop.
    running = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    std::cout << "lumora-sample-server: serving on http://127.0.0.1:" << port << "/" << std::endl;
    // Blocks while serving, and its result becomes the exit code.
    return server.listen_after_bind() ? 0 : 1;
}
