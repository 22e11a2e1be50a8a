#pragma once
#include <wx/string.h>

#include <optional>
#include <string>

// The version text of a version file: the content of the root's first child node.
// Nothing when the body is not a readable document, or its root holds no node at all.
std::optional<wxString> ReadVersionText(const std::string& body);

// Compared as text, never as numbers: any difference means another version.
bool IsOwnVersion(const wxString& versionText);
