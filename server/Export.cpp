/*
 * Writes a year of sample-server answers as static files: one day reply per date under nap/, one
 * reply for each verse link those days mention, and the version, golden sayings, forum and site
 * pages, plus an nginx configuration that maps the program's day query onto the day files. Verse
 * targets are gathered while the days are written, so their files follow all the day files. The
 * first write that fails stops the export and leaves its reason in the error.
 */
#include "Export.h"

#include "Calendar.h"
#include "References.h"
#include "Replies.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// The day request's query maps onto nap/Y-M-D.xml; everything else lies under its own address.
std::string NginxConfiguration(const fs::path& root)
{
    // root is absolute, so the generated root and include paths work wherever nginx reads the
    // file. The query regex rewrites ev/ho/nap onto a nap file and answers any other query on that
    // address with 400.
    return "# Serves a content set exported by lumora-sample-server --export at the addresses the program\n"
           "# asks for. Include it in a server block, e.g.\n"
           "#     server { listen 80; server_name lumora.example; include " + (root / "lumora-nginx.conf").string() + "; }\n"
           "# and build the program with LUMORA_CONTENT_URL pointing at that server (ending in a slash).\n"
           "root \"" + root.string() + "\";\n"
           "\n"
           "# Lumora.php?ev=2027&ho=1&nap=4 -> /nap/2027-1-4.xml (numbers as the program writes them: no leading zeros)\n"
           "location = /Lumora.php {\n"
           "    if ($args ~ \"^ev=(?<lumora_year>[0-9]{1,4})&ho=(?<lumora_month>[0-9]{1,2})&nap=(?<lumora_day>[0-9]{1,2})$\") {\n"
           "        rewrite ^ /nap/$lumora_year-$lumora_month-$lumora_day.xml last;\n"
           "    }\n"
           "    return 400;\n"
           "}\n"
           "location /nap/ { types { } default_type \"text/xml; charset=utf-8\"; }\n"
           "location /vers/ { types { } default_type \"text/xml; charset=utf-8\"; }\n"
           "location = /version.xml { types { } default_type \"text/xml; charset=utf-8\"; }\n"
           "location = /aranymondasok.php { types { } default_type \"text/html; charset=utf-8\"; }\n"
           "location = /forum/viewtopic.php { types { } default_type \"text/html; charset=utf-8\"; }\n"
           "location = /site { types { } default_type \"text/html; charset=utf-8\"; try_files /site.html =404; }\n";
}

bool WriteFile(const fs::path& path, const std::string& text, std::string& error)
{
    // Directory creation errors are ignored; a directory that could not be made shows up as the
    // stream failing.
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Checking after close also catches a failure to flush the buffered text.
    if (!out)
        error = "cannot write " + path.string();
    return static_cast<bool>(out);
}

// The verse links an answer offers ("vers/….xml"), each the address of another answer.
void CollectLinkTargets(const std::vector<ReplyElement>& elements, std::set<std::string>& targets)
{
    for (const ReplyElement& element : elements)
        for (std::size_t at = 0; (at = element.second.find("vers/", at)) != std::string::npos;)
        {
            const std::size_t end = element.second.find(".xml", at);
            if (end == std::string::npos)
                break;
            // The set drops duplicates across all days, so each verse reply is written once.
            targets.insert(element.second.substr(at, end + 4 - at));
            at = end;
        }
}

} // namespace

bool ExportYear(const std::string& folder, int year, std::string& error)
{
    std::error_code failure;
    const fs::path root = fs::absolute(folder, failure);
    if (failure)
        return error = "cannot use " + folder, false;
    std::set<std::string> targets;
    for (int day = 1; day <= DaysInYear(year); ++day)
    {
        const CivilDate date = DateOfDay(year, day);
        const std::vector<ReplyElement> elements = DayReadings(date);
        CollectLinkTargets(elements, targets);
        // Numbers carry no leading zeros, e.g. 2027-1-4.xml, as the rewrite expects.
        const std::string name = std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
                                 std::to_string(date.day) + ".xml";
        if (!WriteFile(root / "nap" / name, ReplyXml(elements), error))
            return false;
    }
    for (const std::string& target : targets)
    {
        VerseRange range;
        // "vers/" is 5 characters and ".xml" 4, so "vers/X.xml" yields X; every target contains
        // both.
        const std::string name = target.substr(5, target.size() - 9);  // between "vers/" and ".xml"
        // A target that does not parse as a verse range is skipped without an error.
        if (ParseVerseLinkTarget(BibleText::Bundled(), name, range) &&
            !WriteFile(root / target, ReplyXml(VerseReadings(range)), error))
            return false;
    }
    // The chain stops at the first file that fails, leaving that file's reason in error.
    return WriteFile(root / "version.xml", VersionXml(), error) &&
           WriteFile(root / "aranymondasok.php", GoldenSayingsPage(year), error) &&
           WriteFile(root / "forum" / "viewtopic.php", ForumPage(), error) &&
           WriteFile(root / "site.html", SitePage(), error) &&
           WriteFile(root / "lumora-nginx.conf", NginxConfiguration(root), error);
}
