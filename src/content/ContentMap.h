#pragma once
#include <wx/string.h>
#include <map>

// Reply element name -> element text; merged, never cleared.
using ContentEntries = std::map<wxString, wxString>;
