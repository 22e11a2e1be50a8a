#pragma once
#include <wx/string.h>

// How the process was asked to start; only argument 1 decides.
enum class StartMode { Normal, Autostart, HandOver };

StartMode DecideStartMode(int argc, const wxString* argv);
