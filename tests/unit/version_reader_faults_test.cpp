// The version file is as outside as a day reply: the same hostile shapes must not hurt its reader.
#include "BuildFacts.h"
#include "update/VersionCheck.h"

#include <gtest/gtest.h>

#include <wx/log.h>

namespace {

const std::string runningVersion = ProgramVersion().utf8_string();

// Wraps inner in depth levels of <a>; depth 2 gives "<a><a>inner</a></a>".
std::string Nest(int depth, const std::string& inner = runningVersion)
{
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<a>";
    xml += inner;
    for (int i = 0; i < depth; ++i)
        xml += "</a>";
    return xml;
}

// a0 is 30 characters, and each later entity refers to the previous one ten times. Expanding &a9;
// would therefore produce 10^9 copies of a0, 30,000,000,000 characters.
std::string EntityBomb()
{
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY a0 \"lollollollollollollollollollol\">\n";
    for (int i = 1; i < 10; ++i)
    {
        xml += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            xml += "&a" + std::to_string(i - 1) + ";";
        xml += "\">\n";
    }
    return xml + "]>\n<r><v>&a9;</v></r>";
}

// Whatever the toolkit logs may end up in a message box.
class CountingLog : public wxLog
{
public:
    // Counts every record routed to this target, whatever its level.
    int messages = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++messages; }
};

TEST(VersionReaderUnderFaults, HostileShapesGiveNoVersionAndLogNothing)
{
    CountingLog* log = new CountingLog;
    // Keeps the previous target so it can be put back before the counter is deleted.
    wxLog* previous = wxLog::SetActiveTarget(log);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"200,000 nested elements", Nest(200000)},
        {"entity bomb", EntityBomb()},
        {"larger than any reply", "<r><v>" + std::string(5 * 1024 * 1024, '2') + "</v></r>"},
        {"HTML error page", "<html><head><title>Error</title></head><body><h1>Internal error<br></h1></body></html>"},
        {"Latin-1 declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><v>\xC1rv\xEDz</v></r>"},
    };
    for (const auto& [name, body] : cases)
    {
        SCOPED_TRACE(name);
        const auto version = ReadVersionText(body);
        // Passes when no text is read or when the text read is not this build's version.
        EXPECT_FALSE(version && IsOwnVersion(*version));
    }
    // Reinstating the previous target before deleting the counter leaves the toolkit pointing at a
    // live logger.
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(log->messages, 0);
    delete log;
}

TEST(VersionReaderUnderFaults, ModestNestingIsStillRead)
{
    // value_or turns "no text" into "none", so the comparison also fails when nothing is read.
    EXPECT_EQ(ReadVersionText("<lumora><version>" + runningVersion + "</version></lumora>").value_or("none"), runningVersion);
    EXPECT_TRUE(ReadVersionText(Nest(10)).has_value());
}

} // namespace
