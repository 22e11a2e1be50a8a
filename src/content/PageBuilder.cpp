#include "content/PageBuilder.h"

#include "content/PageSafety.h"

#include <cmath>
#include <functional>

namespace {

const wxString& Value(const ContentEntries& content, const wxString& key)
{
    static const wxString missing;
    const auto found = content.find(key);
    return found == content.end() ? missing : found->second;
}

// How a page takes in its values: as they stand, or reduced to their plain text.
using ValueForm = std::function<wxString(const wxString&)>;

// The page with its values as they stand when a pane can take it safely; otherwise the same page
// with every value reduced to its plain text, which leaves only the template's own markup. A value
// too long for any page is not even copied into one.
wxString CheckedPage(const std::function<wxString(const ValueForm&)>& build)
{
    bool tooLong = false;
    const wxString page = build([&tooLong](const wxString& value) {
        tooLong = tooLong || value.length() > MaxPageChars;
        return tooLong ? wxString() : value;
    });
    return !tooLong && IsSafePage(page) ? page : build(PlainTextOf);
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
    const auto wrapped = [&content](const wxString& head, const wxString& key, const wxString& tail) {
        return CheckedPage([&](const ValueForm& form) { return head + form(Value(content, key)) + tail; });
    };

    ReadingPages pages;
    pages.bibleVerse = wrapped("", "bibleverse", "");
    pages.currentVerse =
        wrapped("<center><font color='#ff0000'>~ ", "currentbibleverse", " ~</font></center>");
    pages.helpVerse = wrapped("", "helpbibleverse", "");
    pages.upper = wrapped(sectionHead, upperSection, sectionTail);
    pages.lower = wrapped(sectionHead, lowerSection, sectionTail);
    pages.dayLabel = Value(content, "day");
    pages.nameDayLabel = Value(content, "nameday");
    pages.goldenRef = CheckedPage([&](const ValueForm& form) {
        return "<center><a href='" + form(Value(content, goldenTarget)) + "'>" +
               form(Value(content, "goldenphraseverse")) + "</a></center>";
    });
    pages.goldenText = wrapped(goldenHead, goldenSaying, goldenTail);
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
