#pragma once
#include <wx/string.h>

#include <vector>

// Starts a program with exactly these arguments (no shell, no splitting at blanks) and does not
// wait for it. False when it could not be started.
bool StartProgram(const std::vector<wxString>& argv);
