#include "content/PageBuilder.h"

#include <cmath>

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
    // The day's fixed items have no template of their own: in dark colours they get a dark body
    // too, with light text and light links, so that the whole reading area is dark.
    if (darkBackground)
        for (wxString* page : {&pages.bibleVerse, &pages.currentVerse, &pages.helpVerse, &pages.goldenRef})
            *page = "<body bgcolor='#000000' text='#FFFFFF' link='#9DB8FF'>" + *page + "</body>";
    return pages;
}

std::array<int, 7> HtmlFontSizes(int baseSize, int templateSize)
{
    // The toolkit's own table for a base size, so that sizes 1 to 7 look as they always did.
    std::array<int, 7> sizes = {int(baseSize * 0.75), int(baseSize * 0.83), baseSize,    int(baseSize * 1.2),
                                int(baseSize * 1.44), int(baseSize * 1.73), baseSize * 2};
    if (templateSize > 7)
        sizes[6] = int(baseSize * 2 * std::pow(1.2, templateSize - 7));
    return sizes;
}
