#pragma once
#include <wx/datetime.h>
#include <wx/string.h>

// The content server's base URL, fixed when the program is built; ends in a slash.
wxString ContentServerUrl();
// The product web site, fixed when the program is built; no trailing slash.
wxString WebSiteUrl();

// base + "Lumora.php?ev=Y&ho=M&nap=D" for the local calendar date of `day`.
wxString DayRequestUrl(const wxString& baseUrl, const wxDateTime& day);
