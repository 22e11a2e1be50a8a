#include "ui/ReadingText.h"

#include <wx/html/htmlpars.h>
#include <wx/tokenzr.h>

#include <set>

namespace {

// Tags after which the page starts a new line. Looked up once per tag of every page shown, so
// the names are made into strings once rather than at each comparison.
bool BreaksLine(const wxString& name)
{
    static const std::set<wxString> blocks = {"br", "p", "div", "center", "li", "ul", "ol", "dl", "dt", "dd", "tr",
                                              "table", "blockquote", "pre", "hr", "h1", "h2", "h3", "h4", "h5",
                                              "h6"};
    return blocks.count(name) > 0;
}

// "/sup class='x'" -> "/sup": the name with its closing slash, lower case.
wxString TagName(const wxString& tag)
{
    wxString name;
    for (wxUniChar c : tag)
    {
        if (wxIsspace(c) || (c == '/' && !name.empty()) || c == '>')
            break;
        name += c;
    }
    return name.Lower();
}

// Text as the page lays it out: any run of white space is one space.
void AppendFolded(wxString& out, const wxString& text)
{
    for (wxUniChar c : text)
    {
        const bool space = wxIsspace(c) || c == wxUniChar(0xA0);
        if (!space)
            out += c;
        else if (!out.empty() && out.Last() != ' ' && out.Last() != '\n')
            out += ' ';
    }
}

wxString WithoutEmptyLines(const wxString& text)
{
    wxString result;
    wxStringTokenizer lines(text, "\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens())
    {
        wxString line = lines.GetNextToken();
        line.Trim(true).Trim(false);
        if (line.empty())
            continue;
        if (!result.empty())
            result += '\n';
        result += line;
    }
    return result;
}

} // namespace

wxString ReadingText(const wxString& html)
{
    wxHtmlEntitiesParser entities;
    wxString text;
    size_t pos = 0;
    while (pos < html.length())
    {
        const size_t open = html.find('<', pos);
        const size_t close = open == wxString::npos ? wxString::npos : html.find('>', open);
        if (close == wxString::npos)
        {
            AppendFolded(text, entities.Parse(html.substr(pos)));
            break;
        }
        AppendFolded(text, entities.Parse(html.substr(pos, open - pos)));
        const wxString name = TagName(html.substr(open + 1, close - open - 1));
        if (name == "/sup")
            text += ". ";
        else if (BreaksLine(name) || (name.StartsWith("/") && BreaksLine(name.Mid(1))))
            text += '\n';
        pos = close + 1;
    }
    return WithoutEmptyLines(text);
}
