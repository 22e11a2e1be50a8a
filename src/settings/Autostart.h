#pragma once
#include <wx/string.h>

// Makes the system start the program at log-on with the argument "autostart".
void RegisterAutostart(int argc, const wxString* argv);
