#pragma once
#include <wx/string.h>

extern const wxString programVersion;
// Set once by start-up; read by the daily start gate.
extern bool startedByAutostart;
