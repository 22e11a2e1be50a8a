#pragma once
#include <wx/string.h>

#include <optional>

// The three panes whose text can be copied out.
enum class CopyPane
{
    Upper,
    Lower,
    GoldenText
};

// Plain text of a pane's HTML: right-aligned divisions dropped, line breaks as
// line feeds, superscripts followed by a full stop, tags removed, runs of blank
// lines shortened, outer white space trimmed. Entities are left as they are.
wxString CleanPaneHtml(const wxString& html);

// The HTML with every tag removed and nothing else changed.
wxString StripTags(const wxString& html);

// The reference that goes in front of the copied text: the current verse for a
// translation in the upper pane, the golden saying's own reference (tags
// removed) for the golden saying, none otherwise.
std::optional<wxString> CopyReference(CopyPane pane, const wxString& upperSection,
                                      const wxString& currentBibleVerse, const wxString& goldenRefHtml);

// What goes on the clipboard: the cleaned text, quoted after the reference when
// there is one, ended by three line feeds.
wxString ClipboardText(const wxString& paneHtml, const std::optional<wxString>& reference);
