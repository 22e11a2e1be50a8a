/*
 * Feeds arbitrary bytes, read as UTF-8, through the clipboard text and pane cleaning functions.
 */
#include "FuzzInit.h"
#include "content/CopyCleaner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InitToolkitOnce();
    const wxString html = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    ClipboardText(html, std::optional<wxString>(StripTags(html)));
    CleanPaneHtml(html);
    return 0;
}
