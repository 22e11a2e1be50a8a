#include "content/CopyCleaner.h"

#include <wx/regex.h>

namespace {

// Replaces every match; the patterns are fixed, so a compile failure is a build fault.
void ReplaceAll(wxString& text, const wxString& pattern, int flavour, const wxString& replacement)
{
    wxRegEx regex(pattern, flavour);
    wxASSERT_MSG(regex.IsValid(), pattern);
    if (regex.IsValid())
        regex.ReplaceAll(&text, replacement);
}

const wxString tagPattern = "<[^>]+>";

}

wxString CleanPaneHtml(const wxString& html)
{
    wxString text = html;
    // Non-greedy, so two divisions go one by one and the text between them stays.
    ReplaceAll(text, "<div align=\"right\">.+?</div>", wxRE_ADVANCED, "");
    // Lower-case letters after the name mean attributes: such a tag is only dropped below.
    ReplaceAll(text, "<br[^>a-z]*>", wxRE_EXTENDED, "\n");
    // The end of a paragraph, a division or a table row is a line end too ("szövege.A hegyekre"
    // and "1.Grádicsok" otherwise).
    ReplaceAll(text, "</(p|div|tr)[ \t\n]*>", wxRE_EXTENDED | wxRE_ICASE, "\n");
    // A superscript verse number reads as "1." in plain text.
    ReplaceAll(text, "</sup>", wxRE_EXTENDED, ".");
    ReplaceAll(text, tagPattern, wxRE_EXTENDED, "");
    ReplaceAll(text, "\n{3,}", wxRE_EXTENDED, "\n\n");
    text.Trim(false);
    text.Trim(true);
    return text;
}

wxString StripTags(const wxString& html)
{
    wxString text = html;
    ReplaceAll(text, tagPattern, wxRE_EXTENDED, "");
    return text;
}

std::optional<wxString> CopyReference(CopyPane pane, const wxString& upperSection,
                                      const wxString& currentBibleVerse, const wxString& goldenRefHtml)
{
    switch (pane)
    {
    case CopyPane::Upper:
        if (upperSection != "kommentar")
            return currentBibleVerse;
        return std::nullopt;
    case CopyPane::GoldenText:
        return StripTags(goldenRefHtml);
    case CopyPane::Lower:
        break;
    }
    return std::nullopt;
}

wxString ClipboardText(const wxString& paneHtml, const std::optional<wxString>& reference)
{
    wxString text = CleanPaneHtml(paneHtml);
    if (reference)
        text = *reference + wxString::FromUTF8(": \xE2\x80\x9E") + text + wxString::FromUTF8("\xE2\x80\x9D");
    return text + "\n\n\n";
}
