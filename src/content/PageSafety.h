#pragma once
// The HTML panes parse markup recursively and match end tags by searching back through every tag
// seen so far: a value nested some thousands deep overflows the stack, and enough stray end tags
// keep the parser busy for minutes. A page is checked here, in one pass, before a pane gets it.
#include <wx/string.h>

#include <cstdint>

// Deepest markup nesting a page may carry; real readings stay below a dozen levels.
constexpr int MaxPageNesting = 200;
// Longest page; a day's longest text is a few ten thousand characters.
constexpr std::size_t MaxPageChars = 256u * 1024u;
// Steps the panes' parser may spend matching end tags to their start tags.
constexpr std::uint64_t MaxTagSearchSteps = 4'000'000;

// What the panes' parser will make of a page, found without parsing it.
struct PageMarkup
{
    int depth = 0;                      // most elements open at one place in the text
    std::uint64_t tagSearchSteps = 0;   // the parser's work to pair end tags with start tags
    // Markup that the parser reads two ways at once (a quoted '>' inside a tag, a script or style
    // element, a tag name outside ASCII); its depth cannot be known without parsing.
    bool ambiguous = false;
};
PageMarkup ScanPageMarkup(const wxString& page);

// Small enough, shallow enough and unambiguous: safe to hand to a pane as it is.
bool IsSafePage(const wxString& page);

// Longest plain text of one value: a page of two such values and its template stays below MaxPageChars.
constexpr std::size_t MaxPlainChars = MaxPageChars / 4;

// The text a value carries: every run of tags (and a '<' that starts none) made one space, '>' and quotes
// written as character references, cut after MaxPlainChars characters. Nothing in it is markup,
// so a page of such values has only its template's markup, even inside an attribute.
wxString PlainTextOf(const wxString& value);
