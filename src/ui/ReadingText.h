#pragma once
#include <wx/string.h>

// A pane's page as a screen reader reads it: plain text in reading order, one line for each
// paragraph, line break or block, superscript verse numbers as "3. " before their verse,
// entities decoded, white space folded as the page shows it, empty lines left out.
wxString ReadingText(const wxString& html);
