/*
 * Lets the server announce a chosen program version and serve a program file at /site/Lumora.exe,
 * ahead of the ordinary routes. ParseOfferOption reads the offer options from the command line
 * into an UpdateOffer. InstallUpdateOffer then reads the file once, builds the version reply and
 * installs a pre-routing handler. That handler and each download's content provider share one
 * OfferState, held by shared_ptr so that it outlives the call.
 */
#include "UpdateOffer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <thread>

namespace {

// The download is written in pieces of this size, and the pace pause falls between them.
constexpr std::size_t kPiece = 64 * 1024;
// Far above any real program, as in the program's own download.
constexpr std::size_t kMaxProgramBytes = 256u * 1024 * 1024;

struct OfferState
{
    std::string program;
    std::string version;
    std::string versionXml;
    int paceMilliseconds = 0;
};

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Reading to the end sets eof and may set fail, so only bad() counts as a read error.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool IsPlainVersion(const std::string& text)
{
    // The version is put into the XML reply unescaped, so only letters, digits, '.', '-' and space
    // are allowed, up to 32 characters.
    return !text.empty() && text.size() <= 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ' '; });
}

} // namespace

const char* const UpdateOfferUsage =
    "  --offer-update FILE   offer FILE (signed with lumora-sign) as an update at /site/Lumora.exe\n"
    "  --offer-version X     the version named while the update is offered (default 9.9.9); the\n"
    "                        program takes only a file signed for exactly this version. Given\n"
    "                        without --offer-update, the version is offered with no download (404)\n"
    "  --offer-pace MS       pause MS milliseconds after each 64 KiB of the update\n";

bool ParseOfferOption(int argc, char** argv, int& i, UpdateOffer& offer, bool& valid)
{
    const char* name = argv[i];
    const bool known = std::strcmp(name, "--offer-update") == 0 || std::strcmp(name, "--offer-version") == 0 ||
                       std::strcmp(name, "--offer-pace") == 0;
    if (!known)
        return false;
    // Any recognised option turns the offer on, even one whose value is invalid. A true return
    // only means that the option was consumed, and the caller must check `valid`.
    offer.active = true;
    valid = i + 1 < argc;
    if (!valid)
        return true;
    // Moving `i` past the value keeps the caller's loop from reading it as an option.
    const std::string value = argv[++i];
    if (std::strcmp(name, "--offer-update") == 0)
        offer.programFile = value;
    else if (std::strcmp(name, "--offer-version") == 0)
        valid = IsPlainVersion(value), offer.version = value;
    else
    {
        char* end = nullptr;
        const long pace = std::strtol(value.c_str(), &end, 10);
        // The whole value must be a number from 0 to 10000; "250" gives a 250 ms pause.
        valid = !value.empty() && *end == '\0' && pace >= 0 && pace <= 10000;
        offer.paceMilliseconds = static_cast<int>(pace);
    }
    return true;
}

bool InstallUpdateOffer(httplib::Server& server, const UpdateOffer& offer, std::string& error)
{
    auto state = std::make_shared<OfferState>();
    const bool hasProgram = !offer.programFile.empty();
    // A missing, empty or larger-than-256 MiB file fails before any handler is installed. Without
    // a file, only the version is offered.
    if (hasProgram && (!ReadWholeFile(offer.programFile, state->program) || state->program.empty() ||
                       state->program.size() > kMaxProgramBytes))
    {
        error = "cannot offer " + offer.programFile + " (missing, empty or too large)";
        return false;
    }
    state->versionXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lumora><version>" + offer.version +
                        "</version></lumora>\n";
    state->version = offer.version;
    state->paceMilliseconds = offer.paceMilliseconds;

    // Before the ordinary routes. The offer stands as long as the server runs: the program tries one
    // offered version once a day, however its try ends.
    server.set_pre_routing_handler([state](const httplib::Request& request, httplib::Response& response) {
        using Result = httplib::Server::HandlerResponse;
        // This answer comes before the ordinary /version.xml route, which is never reached while
        // the offer is installed.
        if (request.path == "/version.xml")
        {
            std::cout << "offer: version.xml names " << state->version << std::endl;
            response.set_content(state->versionXml, "text/xml; charset=utf-8");
            return Result::Handled;
        }
        if (request.path == "/site/Lumora.exe")
            std::cout << "offer: Lumora.exe requested" << std::endl;
        if (request.path == "/site/Lumora.exe" && !state->program.empty())
        {
            response.set_content_provider(
                state->program.size(), "application/octet-stream",
                [state](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // Each call writes at most 64 KiB from `offset`. A 150 KiB file goes out as
                    // 64, 64 and 22 KiB, with a pause after the first two pieces only.
                    const std::size_t piece = std::min(length, kPiece);
                    if (!sink.write(state->program.data() + offset, piece))
                        return false;
                    if (offset + piece == state->program.size())
                        std::cout << "offer: Lumora.exe sent, " << state->program.size() << " bytes" << std::endl;
                    else if (state->paceMilliseconds > 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(state->paceMilliseconds));
                    return true;
                });
            return Result::Handled;
        }
        // Every other path, and Lumora.exe when no file is offered, goes on to the ordinary
        // routes.
        return Result::Unhandled;
    });
    return true;
}
