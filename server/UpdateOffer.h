#pragma once
// On request the sample server offers an update: another version in version.xml and a signed
// program at /site/Lumora.exe, so the whole update path can be tried by hand and in tests.
#include <httplib.h>

#include <string>

struct UpdateOffer
{
    std::string programFile;       // a program signed with lumora-sign
    std::string version = "9.9.9"; // anything but the program's own version starts the update
    int paceMilliseconds = 0;      // pause after each 64 KiB, so the progress can be watched
};

// Reads one of the offer's options at argv[i] (and its value); false when argv[i] is none of them.
bool ParseOfferOption(int argc, char** argv, int& i, UpdateOffer& offer, bool& valid);

extern const char* const UpdateOfferUsage;

// Serves the offer until the program has been downloaded once in full; from then on version.xml
// names the program's own version again, so the updated program does not update once more.
// False, with a reason, when the program file cannot be read.
bool InstallUpdateOffer(httplib::Server& server, const UpdateOffer& offer, std::string& error);
