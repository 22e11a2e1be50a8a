#pragma once
#include "content/PatientFetch.h"
#include "update/VersionFile.h"

#include <wx/string.h>

// Asks the server at `baseUrl` for "version.xml" until a readable answer arrives, pausing
// between attempts; true when it names the program's own version. When the wait gives up
// (options.giveUp) the answer is true and means nothing: the caller is going away. `offered`, when
// given, receives the version text the server named.
bool CheckVersionAt(const wxString& baseUrl, const PatientFetchOptions& options = {}, wxString* offered = nullptr);

// The same against the content server the program was built for.
bool CheckVersion(const PatientFetchOptions& options = {}, wxString* offered = nullptr);
