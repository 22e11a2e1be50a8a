#pragma once
// The settings file and the autostart entry are small files of the user's: read whole,
// never waited on, and their folders made when missing. Nothing here reports to the user.
#include <wx/string.h>

#include <string>

// The whole file, when it is a regular file of at most maxBytes that can be read.
bool ReadSmallFile(const wxString& path, size_t maxBytes, std::string& bytes);

// Makes the folder and its missing parents.
void EnsureFolder(const wxString& folder);
