#pragma once
// On request the sample server offers an update: another version in version.xml and a signed
// program at /site/Lumora.exe, so the whole update path can be tried by hand and in tests.
#include <httplib.h>

#include <string>

struct UpdateOffer
{
    bool active = false;           // any offer option was given
    std::string programFile;       // a program signed with lumora-sign; none: the download is missing (404)
    std::string version = "9.9.9"; // the version the program was signed for
    int paceMilliseconds = 0;      // pause after each 64 KiB, so the progress can be watched
};

// Reads one of the offer's options at argv[i] (and its value); false when argv[i] is none of them.
bool ParseOfferOption(int argc, char** argv, int& i, UpdateOffer& offer, bool& valid);

extern const char* const UpdateOfferUsage;

// Serves the offer for as long as the server runs (the program tries an offered version once a day).
// Without a program file the version stays offered and the download answers 404.
// False, with a reason, when the program file cannot be read.
bool InstallUpdateOffer(httplib::Server& server, const UpdateOffer& offer, std::string& error);
