#include "content/ReplyReader.h"

#include <utility>

namespace {

// Index just past `terminator` at or after `from`, or npos.
std::size_t SkipPast(const std::string& xml, std::size_t from, const char* terminator)
{
    const std::size_t at = xml.find(terminator, from);
    return at == std::string::npos ? at : at + std::char_traits<char>::length(terminator);
}

// Index just past the '>' that closes a tag or declaration starting at `from`, honouring quoted
// values; a declaration such as a document type may hold '>' inside its [internal subset].
std::size_t SkipMarkup(const std::string& xml, std::size_t from, bool hasSubset)
{
    int brackets = 0;
    char quote = 0;
    for (std::size_t i = from; i < xml.size(); ++i)
    {
        const char c = xml[i];
        if (quote)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (hasSubset && c == '[')
            ++brackets;
        else if (hasSubset && c == ']')
            --brackets;
        else if (c == '>' && brackets <= 0)
            return i + 1;
    }
    return std::string::npos;
}

std::size_t SkipTag(const std::string& xml, std::size_t from) { return SkipMarkup(xml, from, false); }

std::size_t SkipDeclaration(const std::string& xml, std::size_t from) { return SkipMarkup(xml, from, true); }

// A '[' outside quotes between `from` and `end`: the document type carries an internal subset.
bool HasInternalSubset(const std::string& xml, std::size_t from, std::size_t end)
{
    char quote = 0;
    for (std::size_t i = from; i < end && i < xml.size(); ++i)
    {
        const char c = xml[i];
        if (quote)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[')
            return true;
    }
    return false;
}

} // namespace

XmlShape ScanXmlShape(const std::string& xml, int depthLimit)
{
    XmlShape shape;
    int depth = 0;
    std::size_t i = 0;
    while (i < xml.size() && shape.depth <= depthLimit)
    {
        i = xml.find('<', i);
        if (i == std::string::npos)
            break;
        if (xml.compare(i, 4, "<!--") == 0)
            i = SkipPast(xml, i + 4, "-->");
        else if (xml.compare(i, 9, "<![CDATA[") == 0)
            i = SkipPast(xml, i + 9, "]]>");
        else if (xml.compare(i, 2, "<?") == 0)
            i = SkipPast(xml, i + 2, "?>");
        else if (xml.compare(i, 2, "<!") == 0)
        {
            const std::size_t end = SkipDeclaration(xml, i + 2);
            if (xml.compare(i, 8, "<!ENTITY") == 0 ||
                (xml.compare(i, 9, "<!DOCTYPE") == 0 && HasInternalSubset(xml, i + 9, end)))
                shape.definesEntities = true;
            i = end;
        }
        else if (xml.compare(i, 2, "</") == 0)
        {
            --depth;
            i = SkipTag(xml, i + 2);
        }
        else
        {
            const std::size_t end = SkipTag(xml, i + 1);
            const bool selfClosing = end != std::string::npos && end >= 2 && xml[end - 2] == '/';
            if (!selfClosing && ++depth > shape.depth)
                shape.depth = depth;
            i = end;
        }
    }
    return shape;
}

std::optional<std::vector<RootChild>> ReadRootChildren(const std::string& reply)
{
    if (reply.size() > MaxReplyBytes)
        return std::nullopt;
    // Real replies are a few levels deep; a deep nest is refused before any parser sees it.
    const XmlShape shape = ScanXmlShape(reply, MaxReplyNesting);
    if (shape.depth > MaxReplyNesting || shape.definesEntities)
        return std::nullopt;
    return ParseRootChildren(reply);
}

bool MergeXmlReply(const std::string& reply, ContentEntries& content)
{
    std::optional<std::vector<RootChild>> children = ReadRootChildren(reply);
    if (!children)
        return false;
    for (RootChild& child : *children)
        if (child.isElement)
            content[child.name] = std::move(child.content);
    return true;
}
