#include "FuzzInit.h"
#include "content/PageBuilder.h"
#include "content/PageSafety.h"

// Whatever a value holds, every page that reaches a pane must pass the check, and plain text must
// carry no markup.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InitToolkitOnce();
    const wxString value = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    ScanPageMarkup(value);

    const wxString plain = PlainTextOf(value);
    if (plain.find_first_of("<>'\"") != wxString::npos || plain.length() > MaxPlainChars + 8)
        __builtin_trap();

    const ContentEntries content{{"karoli", value},
                                 {"currentbibleverse", value},
                                 {"goldenphraseverse_karoli", value},
                                 {"goldenphraseverse", value}};
    const ReadingPages pages = BuildPages(content, "karoli", "magyarazat", 5, false);
    for (const wxString& page : {pages.upper, pages.currentVerse, pages.goldenRef, pages.goldenText})
        if (!IsSafePage(page))
            __builtin_trap();
    return 0;
}
