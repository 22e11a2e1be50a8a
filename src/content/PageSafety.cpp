#include "content/PageSafety.h"

#include <string>
#include <unordered_map>
#include <vector>

// The scan follows the panes' parser step by step: it finds tags the way the parser's tag index
// does (a tag runs to the first '>', comments are skipped, names are upper-cased), pairs each end
// tag with the latest unpaired start tag of the same name, and counts the pairs open at each place.
namespace {

using Text = const wchar_t*;

bool IsAsciiSpace(wchar_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The parser's own white space inside a tag.
bool IsTagSpace(wchar_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// "<!--" at `at`: the index just past the comment's end, "--" then optional white space then '>'.
// An unclosed comment skips its opening only, as the parser does.
std::size_t SkipComment(Text text, std::size_t size, std::size_t at)
{
    int dashes = 0;
    for (std::size_t p = at + 4; p < size; ++p)
    {
        const wchar_t c = text[p];
        if (IsTagSpace(c) && dashes >= 2)
            continue;
        if (c == '>' && dashes >= 2)
            return p + 1;
        dashes = c == '-' ? dashes + 1 : 0;
    }
    return at + 4;
}

bool StartsComment(Text text, std::size_t size, std::size_t at)
{
    return at + 3 < size && text[at + 1] == '!' && text[at + 2] == '-' && text[at + 3] == '-';
}

// The parser reads a start tag's attributes with quotes honoured, but indexes the tag as ending at
// its first '>'. True when that '>' sits inside a quoted value: the two readings part there.
bool QuoteOpenAtFirstClose(Text text, std::size_t from, std::size_t close)
{
    std::size_t i = from;
    while (i < close && !IsTagSpace(text[i]) && text[i] != '/')
        ++i;
    if (i >= close)
        return false;
    enum { BeforeName, Name, BeforeEquals, BeforeValue, Value } state = BeforeName;
    wchar_t quote = 0;
    for (++i; i < close; ++i)
    {
        const wchar_t c = text[i];
        switch (state)
        {
        case BeforeName: if (!IsTagSpace(c)) state = Name; break;
        case Name: state = IsTagSpace(c) ? BeforeEquals : c == '=' ? BeforeValue : Name; break;
        case BeforeEquals: state = c == '=' ? BeforeValue : IsTagSpace(c) ? BeforeEquals : Name; break;
        case BeforeValue:
            if (!IsTagSpace(c))
            {
                quote = (c == '"' || c == '\'') ? c : 0;
                state = Value;
            }
            break;
        case Value:
            if ((quote && c == quote) || (!quote && IsTagSpace(c)))
                state = BeforeName;
            break;
        }
    }
    return state == Value && quote != 0;
}

struct TagIndexEntry
{
    bool ending = false;
    bool paired = false;
};

} // namespace

PageMarkup ScanPageMarkup(const wxString& page)
{
    PageMarkup markup;
    const std::wstring wide = page.ToStdWstring();
    const Text text = wide.c_str();
    const std::size_t size = wide.size();

    std::vector<TagIndexEntry> tags;
    std::unordered_map<std::string, std::vector<std::size_t>> unpaired;
    std::size_t i = 0;
    while (i < size)
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }
        if (StartsComment(text, size, i))
        {
            i = SkipComment(text, size, i);
            continue;
        }
        const std::size_t start = i++;
        std::string name;
        for (; i < size && name.size() < 255 && text[i] != '>' && !IsAsciiSpace(text[i]); ++i)
        {
            if (text[i] > 0x7F)
                markup.ambiguous = true;
            name += static_cast<char>(text[i] >= 'a' && text[i] <= 'z' ? text[i] - ('a' - 'A') : text[i]);
        }
        while (i < size && text[i] != '>')
            ++i;

        const std::size_t index = tags.size();
        const bool ending = start + 1 < size && text[start + 1] == '/';
        tags.push_back({ending, false});
        if (ending)
        {
            auto& open = unpaired[name.substr(1)];
            markup.tagSearchSteps += open.empty() ? index + 1 : index - open.back() + 1;
            if (!open.empty())
            {
                tags[open.back()].paired = true;
                tags[index].paired = true;
                open.pop_back();
            }
        }
        else
        {
            unpaired[name].push_back(index);
            if (name == "SCRIPT" || name == "STYLE" || QuoteOpenAtFirstClose(text, start + 1, i))
                markup.ambiguous = true;
        }
        ++i;
    }

    int open = 0;
    for (const TagIndexEntry& tag : tags)
    {
        if (!tag.paired)
            continue;
        open += tag.ending ? -1 : 1;
        if (open > markup.depth)
            markup.depth = open;
    }
    return markup;
}

bool IsSafePage(const wxString& page)
{
    if (page.length() > MaxPageChars)
        return false;
    const PageMarkup markup = ScanPageMarkup(page);
    return !markup.ambiguous && markup.depth <= MaxPageNesting && markup.tagSearchSteps <= MaxTagSearchSteps;
}

wxString PlainTextOf(const wxString& value)
{
    wxString plain;
    bool inTag = false;
    for (wxString::const_iterator c = value.begin(); c != value.end() && plain.length() < MaxPlainChars; ++c)
    {
        if (inTag)
            inTag = *c != '>';
        else if (*c == '<')
        {
            inTag = true;
            if (!plain.empty() && plain.Last() != ' ')
                plain += ' ';  // a tag often parts two words; a run of tags parts them once
        }
        else if (*c == '>')
            plain += "&gt;";
        else if (*c == '\'')
            plain += "&#39;";
        else if (*c == '"')
            plain += "&quot;";
        else
            plain += *c;
    }
    return plain;
}
