#include "content/PageBuilder.h"

namespace {

wxString Value(const ContentEntries& content, const wxString& key)
{
    const auto found = content.find(key);
    return found == content.end() ? wxString() : found->second;
}

} // namespace

ReadingPages BuildPages(const ContentEntries& content, const wxString& upperSection, const wxString& lowerSection,
                        int fontSize, bool darkBackground)
{
    const wxString background = darkBackground ? "000000" : "FFFFFF";
    const wxString text = darkBackground ? "FFFFFF" : "000000";
    const wxString sectionHead =
        wxString::Format("<body bgcolor='#%s'> <font size='%d' color='#%s'>", background, fontSize, text);
    const wxString sectionTail = "</font></body>";
    const wxString goldenHead =
        wxString::Format("<body bgcolor='#%s'> <b><font size='%d' color='#995d08'>", background, fontSize + 1);
    const wxString goldenTail = "</font></b></body>";

    const bool karoli = upperSection == "karoli";
    const wxString goldenTarget = karoli ? "goldenphraseverse_karoli" : "goldenphraseverse_bibliatarsulat";
    const wxString goldenSaying = karoli ? "goldenphrase_karoli" : "goldenphrase_bibliatarsulat";

    ReadingPages pages;
    pages.bibleVerse = Value(content, "bibleverse");
    pages.currentVerse =
        "<center><font color='#ff0000'>~ " + Value(content, "currentbibleverse") + " ~</font></center>";
    pages.helpVerse = Value(content, "helpbibleverse");
    pages.upper = sectionHead + Value(content, upperSection) + sectionTail;
    pages.lower = sectionHead + Value(content, lowerSection) + sectionTail;
    pages.dayLabel = Value(content, "day");
    pages.nameDayLabel = Value(content, "nameday");
    pages.goldenRef = "<center><a href='" + Value(content, goldenTarget) + "'>" +
                      Value(content, "goldenphraseverse") + "</a></center>";
    pages.goldenText = goldenHead + Value(content, goldenSaying) + goldenTail;
    return pages;
}
