/*
 * Turns reply elements into the XML documents the reader program loads, and builds the server's
 * small HTML pages. ReplyXml wraps each element's text in CDATA inside a tag named by the element,
 * all under a lumora root.
 */
#include "Replies.h"

const char* const XmlType = "text/xml; charset=utf-8";
const char* const HtmlType = "text/html; charset=utf-8";

namespace {

// Content goes in CDATA; a "]]>" inside is split across two sections.
std::string Cdata(const std::string& text)
{
    std::string escaped;
    std::size_t from = 0;
    // For "a]]>b", the first section ends with "a]]" and the second starts with ">b", so no
    // section ever holds "]]>".
    for (std::size_t at; (at = text.find("]]>", from)) != std::string::npos; from = at + 2)
        escaped += text.substr(from, at + 2 - from) + "]]><![CDATA[";
    return "<![CDATA[" + escaped + text.substr(from) + "]]>";
}

std::string Page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html><html lang='hu'><head><meta charset='utf-8'><title>" + title +
           "</title></head><body><h1>" + title + "</h1>" + body + "</body></html>";
}

} // namespace

std::string ReplyXml(const std::vector<ReplyElement>& elements)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lumora>\n";
    for (const ReplyElement& element : elements)
        xml += "<" + element.first + ">" + Cdata(element.second) + "</" + element.first + ">\n";
    return xml + "</lumora>\n";
}

std::string VersionXml()
{
    // LUMORA_VERSION is pasted in as an adjacent string literal, so it must be defined as a quoted
    // string at build time.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lumora><version>" LUMORA_VERSION "</version></lumora>\n";
}

std::string ForumPage()
{
    return Page("Fórum – frissítés", "<p>Mintaszöveg: itt olvasható, mi újdonság van a program legújabb "
                                     "változatában.</p>");
}

std::string SitePage() { return Page("Lumora", "<p>Napi bibliaolvasás – a mintaszerver honlapja.</p>"); }
