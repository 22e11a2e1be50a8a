/*
 * Ties each address the server answers to a reply builder. Day and verse requests are checked
 * first: a bad date gets a 400 and an unparseable verse link a 404. The other addresses always
 * answer with fixed or generated pages.
 */
#include "Routes.h"

#include "Calendar.h"
#include "References.h"
#include "Replies.h"

#include <ctime>
#include <string>

namespace {

bool ReadNumber(const httplib::Request& request, const char* name, int& value)
{
    const std::string text = request.get_param_value(name);
    // At most five digits with no sign or space, so stoi can neither overflow nor throw; a missing
    // parameter arrives empty and fails here.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return true;
}

void DayRequest(const httplib::Request& request, httplib::Response& response)
{
    CivilDate date;
    // The date is checked as a whole before DayReadings is called, so a day such as 31 in a 30-day
    // month is refused here.
    if (!ReadNumber(request, "ev", date.year) || !ReadNumber(request, "ho", date.month) ||
        !ReadNumber(request, "nap", date.day) || !IsValidDate(date))
    {
        response.status = 400;
        response.set_content("Hibás dátum.", "text/plain; charset=utf-8");
        return;
    }
    response.set_content(ReplyXml(DayReadings(date)), XmlType);
}

void VerseRequest(const httplib::Request& request, httplib::Response& response)
{
    VerseRange range;
    // The route pattern only limits the characters allowed; whether the book, chapter and verses
    // exist is decided by the parse.
    if (!ParseVerseLinkTarget(BibleText::Bundled(), request.matches[1].str(), range))
    {
        response.status = 404;
        return;
    }
    response.set_content(ReplyXml(VerseReadings(range)), XmlType);
}

// The golden-sayings page always covers the year of the server's local clock.
int ThisYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local.tm_year + 1900;
}

} // namespace

void AddRoutes(httplib::Server& server)
{
    server.Get("/Lumora.php", DayRequest);
    server.Get(R"(/vers/([A-Za-z0-9]+\.[0-9.-]+)\.xml)", VerseRequest);
    server.Get("/version.xml", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(VersionXml(), XmlType);
    });
    server.Get("/aranymondasok.php", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(GoldenSayingsPage(ThisYear()), HtmlType);
    });
    server.Get("/forum/viewtopic.php", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(ForumPage(), HtmlType);
    });
    server.Get("/site", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(SitePage(), HtmlType);
    });
}
