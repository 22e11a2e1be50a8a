#pragma once
#include <wx/datetime.h>
#include <wx/string.h>

// base + "Lumora.php?ev=Y&ho=M&nap=D" for the local calendar date of `day`.
wxString DayRequestUrl(const wxString& baseUrl, const wxDateTime& day);
