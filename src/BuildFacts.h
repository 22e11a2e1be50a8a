#pragma once
// What the build fixed, read here and nowhere else: the program's version and its addresses.
#include <wx/string.h>

// The project's version ("major.minor.patch"), as the version file on the server must name it.
wxString ProgramVersion();
// The content server's base URL; ends in a slash.
wxString ContentServerUrl();
// The product web site; no trailing slash.
wxString WebSiteUrl();
