#pragma once
#include "content/PatientFetch.h"

#include <wx/string.h>

#include <optional>
#include <string>

// The version text of a version file: the content of the root's first child node.
// Nothing when the body is not a readable document, or its root holds no node at all.
std::optional<wxString> ReadVersionText(const std::string& body);

// Compared as text, never as numbers: any difference means another version.
bool IsOwnVersion(const wxString& versionText);

constexpr int versionRetrySeconds = 30;

// Asks the server at `baseUrl` for "version.xml" until a readable answer arrives, pausing
// between attempts; true when it names the program's own version. When the wait gives up
// (options.giveUp) the answer is true and means nothing: the caller is going away.
bool CheckVersionAt(const wxString& baseUrl, const PatientFetchOptions& options = {});

// The same against the content server the program was built for.
bool CheckVersion(const PatientFetchOptions& options = {});
