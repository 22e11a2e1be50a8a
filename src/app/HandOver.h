#pragma once
#include <wx/string.h>
#include <vector>

// Update hand-over start mode: never returns.
[[noreturn]] void RunHandOverMode(const std::vector<wxString>& args);
