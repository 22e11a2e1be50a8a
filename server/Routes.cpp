#include "Routes.h"

#include "Calendar.h"
#include "Readings.h"

#include <string>

namespace {

const char* const XmlType = "text/xml; charset=utf-8";
const char* const HtmlType = "text/html; charset=utf-8";

// Content goes in CDATA; a "]]>" inside is split across two sections.
std::string Cdata(const std::string& text)
{
    std::string escaped;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("]]>", from)) != std::string::npos; from = at + 2)
        escaped += text.substr(from, at + 2 - from) + "]]><![CDATA[";
    return "<![CDATA[" + escaped + text.substr(from) + "]]>";
}

std::string ReplyXml(const std::vector<ReplyElement>& elements)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lumora>\n";
    for (const ReplyElement& element : elements)
        xml += "<" + element.first + ">" + Cdata(element.second) + "</" + element.first + ">\n";
    return xml + "</lumora>\n";
}

bool ReadNumber(const httplib::Request& request, const char* name, int& value)
{
    const std::string text = request.get_param_value(name);
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return true;
}

std::string Page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html><html lang='hu'><head><meta charset='utf-8'><title>" + title +
           "</title></head><body><h1>" + title + "</h1>" + body + "</body></html>";
}

void DayRequest(const httplib::Request& request, httplib::Response& response)
{
    CivilDate date;
    if (!ReadNumber(request, "ev", date.year) || !ReadNumber(request, "ho", date.month) ||
        !ReadNumber(request, "nap", date.day) || !IsValidDate(date))
    {
        response.status = 400;
        response.set_content("Hibás dátum.", "text/plain; charset=utf-8");
        return;
    }
    response.set_content(ReplyXml(DayReadings(date)), XmlType);
}

void GoldenSayingTarget(const httplib::Request& request, httplib::Response& response)
{
    int index = 0;
    if (!ReadNumber(request, "sorszam", index))
    {
        response.status = 400;
        return;
    }
    response.set_content(ReplyXml(GoldenSayingElements(index)), XmlType);
}

} // namespace

void AddRoutes(httplib::Server& server)
{
    server.Get("/Lumora.php", DayRequest);
    server.Get("/aranymondas.php", GoldenSayingTarget);
    server.Get("/version.xml", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lumora><version>" LUMORA_VERSION
                             "</version></lumora>\n",
                             XmlType);
    });
    server.Get("/aranymondasok.php", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(GoldenSayingsPage(), HtmlType);
    });
    server.Get("/forum/viewtopic.php", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Page("Fórum – frissítés", "<p>Mintaszöveg: itt olvasható, mi újdonság van a program "
                                                       "legújabb változatában.</p>"),
                             HtmlType);
    });
    server.Get("/site", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Page("Lumora", "<p>Napi bibliaolvasás – a mintaszerver honlapja.</p>"), HtmlType);
    });
}
