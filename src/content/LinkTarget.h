#pragma once
#include <wx/string.h>

// Where a clicked link leads: a web page for the browser, or a path on the
// content server whose reply is merged into the content.
struct LinkDestination
{
    bool opensInBrowser = false;
    wxString url;
};

// Absolute only with a lower-case "http://" or "https://" scheme; anything else
// is appended to the content server's base as it stands (no slash added or
// removed, nothing escaped).
LinkDestination ResolveLinkTarget(const wxString& target, const wxString& contentBaseUrl);
