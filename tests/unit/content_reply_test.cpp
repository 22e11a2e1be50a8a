/*
 * Checks the content fetch path on plain strings. DayRequestUrl builds the query for one date, and
 * MergeXmlReply reads a reply and folds each child of the root into a ContentEntries map.
 * ScanXmlShape is the pre-check that measures element depth and spots entity definitions. Each
 * merge test starts from the same earlier entries so it can show which keys a reply changed. A
 * rejected reply must return false and leave the map exactly as it was, so a merge is all or
 * nothing.
 */
#include "BuildFacts.h"
#include "BuildFacts.h"
#include "content/DayRequest.h"
#include "content/ReplyReader.h"

#include <gtest/gtest.h>

namespace {

// Four entries that stand for a day loaded earlier; tests compare against a fresh copy to prove
// that keys a reply does not name survive.
ContentEntries Earlier()
{
    return {{"day", "old day"}, {"nameday", "old name"}, {"karoli", "old reading"}, {"enek", "old hymn"}};
}

} // namespace

TEST(DayRequestUrl, NumbersWithoutLeadingZeros)
{
    // Each case pairs a date with the expected query; month and day carry no zero padding, so
    // March 5 gives ho=3&nap=5.
    struct Case { int year; wxDateTime::Month month; int day; const char* query; };
    const Case cases[] = {
        {2009, wxDateTime::Mar, 5, "Lumora.php?ev=2009&ho=3&nap=5"},
        {2010, wxDateTime::Jan, 1, "Lumora.php?ev=2010&ho=1&nap=1"},
        {2009, wxDateTime::Dec, 31, "Lumora.php?ev=2009&ho=12&nap=31"},
        {2028, wxDateTime::Feb, 29, "Lumora.php?ev=2028&ho=2&nap=29"},
    };
    for (const Case& c : cases)
    {
        // The hour is 23:59, so the query must depend on the calendar date only; Feb 29 2028 also
        // checks that a leap day is accepted.
        const wxDateTime day(c.day, c.month, c.year, 23, 59);
        // The base already ends in a slash and the query is appended directly, with nothing
        // inserted between them.
        EXPECT_EQ(DayRequestUrl("http://example.invalid/", day), wxString("http://example.invalid/") + c.query);
    }
}

TEST(DayRequestUrl, BuildTimeAddressesHaveTheirSlashRules)
{
    // The content server address must end in a slash since request paths are appended to it
    // directly; the web site address must not.
    EXPECT_TRUE(ContentServerUrl().StartsWith("http://"));
    EXPECT_TRUE(ContentServerUrl().EndsWith("/"));
    EXPECT_TRUE(WebSiteUrl().StartsWith("http://"));
    EXPECT_FALSE(WebSiteUrl().EndsWith("/"));
}

TEST(MergeXmlReply, PartialReplyChangesOnlyItsElements)
{
    ContentEntries content = Earlier();
    // The reply carries only day and nameday, so the other two earlier keys must keep their old
    // values.
    ASSERT_TRUE(MergeXmlReply("<x><day>new day</day><nameday>new name</nameday></x>", content));
    EXPECT_EQ(content["day"], "new day");
    EXPECT_EQ(content["nameday"], "new name");
    EXPECT_EQ(content["karoli"], "old reading");
    EXPECT_EQ(content["enek"], "old hymn");
}

TEST(MergeXmlReply, EmptyRootSucceedsAndChangesNothing)
{
    ContentEntries content = Earlier();
    // A root with no children is a valid reply: it merges zero entries and still returns true.
    EXPECT_TRUE(MergeXmlReply("<?xml version=\"1.0\"?><anything/>", content));
    EXPECT_EQ(content, Earlier());
}

TEST(MergeXmlReply, LaterDuplicateWinsAndKeysAreCaseSensitive)
{
    ContentEntries content;
    // Repeated element names overwrite in document order, and enek and Enek are separate keys.
    ASSERT_TRUE(MergeXmlReply("<r><enek>first</enek><Enek>capital</Enek><enek>second</enek></r>", content));
    EXPECT_EQ(content["enek"], "second");
    EXPECT_EQ(content["Enek"], "capital");
}

TEST(MergeXmlReply, CdataKeepsMarkupNestedElementsAreLost)
{
    ContentEntries content;
    ASSERT_TRUE(MergeXmlReply("<r a='1'>\n  <karoli>\n    <![CDATA[<sup>1</sup>Kezdetben <b>teremté</b>]]>\n  </karoli>\n"
                              "  <kate>Intro <b>bold</b> tail</kate>\n"
                              "  <enek>&lt;i&gt;escaped&lt;/i&gt; &#x151;</enek>\n"
                              "  <!-- a comment --><empty/><attr x='y'>text</attr>\n</r>",
                              content));
    // CDATA content is kept verbatim, markup included, while the white space around the section is
    // not kept.
    EXPECT_EQ(content["karoli"], wxString::FromUTF8("<sup>1</sup>Kezdetben <b>teremté</b>"));
    // Text after a nested element is lost: kate keeps only the text before its first child, and
    // the child b never becomes a key.
    EXPECT_EQ(content["kate"], "Intro ");
    // Escaped markup and a numeric character reference are decoded into the stored text.
    EXPECT_EQ(content["enek"], wxString::FromUTF8("<i>escaped</i> \xC5\x91"));
    // A self-closing element yields an empty value, attributes are ignored and the comment adds
    // nothing.
    EXPECT_EQ(content["empty"], "");
    EXPECT_EQ(content["attr"], "text");
    EXPECT_EQ(content.count("b"), 0u);
}

TEST(MergeXmlReply, ALongValueInManyPiecesIsReadWhole)
{
    // The parser hands text over at every line break, reference, ']' and buffer end.
    std::string cdata;
    std::string escaped;
    std::string expected;
    // About 3 MiB of CDATA with a ']' and a line break in every chunk, plus 512 KiB of escaped
    // text, so each value arrives in many pieces that must be joined in order.
    while (cdata.size() < 3u * 1024u * 1024u)
        cdata += "<table><tr><td>a]b\n";
    while (escaped.size() < 512u * 1024u)
    {
        escaped += "&lt;td&gt;x\n";
        expected += "<td>x\n";
    }
    ContentEntries content;
    ASSERT_TRUE(MergeXmlReply("<r><karoli><![CDATA[" + cdata + "]]></karoli><kate>" + escaped + "</kate></r>", content));
    EXPECT_EQ(content["karoli"], wxString::FromUTF8(cdata));
    EXPECT_EQ(content["kate"], wxString::FromUTF8(expected));
}

TEST(MergeXmlReply, UnreadableRepliesChangeNothing)
{
    // Ten levels of internal entities, each expanding to ten copies of the one before, so &a9;
    // would stand for 10^9 copies of a0's twelve characters.
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a0 \"lollollollol\">";
    for (int i = 1; i < 10; ++i)
    {
        bomb += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            bomb += "&a" + std::to_string(i - 1) + ";";
        bomb += "\">";
    }
    bomb += "]><r><day>&a9;</day></r>";
    std::string deep;
    // 200000 open tags followed by as many close tags: well formed but very deep.
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    for (int i = 0; i < 200000; ++i)
        deep += "</a>";
    // The filler alone is MaxReplyBytes long, so the wrapping tags push the reply past that limit.
    const std::string oversized = "<r><day>" + std::string(MaxReplyBytes, 'x') + "</day></r>";

    const std::pair<const char*, std::string> replies[] = {
        {"empty", ""},
        {"plain text", "Service unavailable"},
        {"HTML error page", "<html><head><title>Error</title></head><body>Oops<br></body></html>"},
        {"truncated", "<r><day>new</day><nameday>ne"},
        {"not UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><day>\xC1rv\xEDz</day></r>"},
        {"entity bomb", bomb},
        {"deep nest", deep},
        // A quote inside CDATA must not blind the depth count to what follows.
        {"deep nest after CDATA", "<r><k><![CDATA[it's]]></k>" + deep + "</r>"},
        {"oversized", oversized},
        {"two roots", "<r><day>a</day></r><s/>"},
    };
    for (const auto& [name, reply] : replies)
    {
        ContentEntries content = Earlier();
        // A truncated reply holds a complete day element before the cut, yet nothing of it may be
        // written.
        EXPECT_FALSE(MergeXmlReply(reply, content)) << name;
        EXPECT_EQ(content, Earlier()) << name;
    }
}

TEST(ScanXmlShape, OnlyAnInternalSubsetOrAnEntityDeclarationDefinesEntities)
{
    // Only a bracketed internal subset or a bare ENTITY declaration counts. An external identifier
    // does not, even when its quoted literal holds brackets, while an empty subset after one does.
    const std::pair<const char*, bool> cases[] = {
        {"<!DOCTYPE lumora><lumora/>", false},
        {"<!DOCTYPE lumora PUBLIC \"-//Lumora//DTD Day 1.0//EN\" \"http://x.invalid/[day].dtd\"><lumora/>", false},
        {"<!DOCTYPE lumora SYSTEM 'day.dtd'><lumora/>", false},
        {"<!DOCTYPE lumora [<!ELEMENT lumora ANY>]><lumora/>", true},
        {"<!DOCTYPE lumora SYSTEM 'day.dtd' [ ]><lumora/>", true},
        {"<!ENTITY e 'x'><lumora/>", true},
    };
    for (const auto& [xml, defines] : cases)
        EXPECT_EQ(ScanXmlShape(xml, 64).definesEntities, defines) << xml;
}

TEST(MergeXmlReply, APlainDocumentTypeIsRead)
{
    for (const char* head : {"<!DOCTYPE lumora>", "<?xml version=\"1.0\"?>\n<!DOCTYPE lumora PUBLIC \"-//Lumora//DTD Day//EN\" "
                                                   "\"http://127.0.0.1:9/day.dtd\">\n"})
    {
        ContentEntries content;
        // A DOCTYPE with or without an external identifier is accepted and the root is read as
        // usual.
        EXPECT_TRUE(MergeXmlReply(std::string(head) + "<lumora><day>new</day></lumora>", content)) << head;
        EXPECT_EQ(content["day"], "new") << head;
    }
    ContentEntries content;
    // A single declared entity makes the reply unreadable, and nothing is merged.
    EXPECT_FALSE(MergeXmlReply("<!DOCTYPE lumora [<!ENTITY d 'defined'>]><lumora><day>&d;</day></lumora>", content));
    EXPECT_TRUE(content.empty());
}

TEST(ScanXmlShape, CountsElementsOnly)
{
    // Depth counts elements that are still open: r and a give 2, and the self-closing b adds
    // nothing.
    EXPECT_EQ(ScanXmlShape("<r><a><b/></a></r>", 64).depth, 2);
    EXPECT_FALSE(ScanXmlShape("<r><a><b/></a></r>", 64).definesEntities);
    const XmlShape shape = ScanXmlShape("<?xml version='1.0'?><!DOCTYPE r [<!ENTITY e '<x>'>]><r a='>'>"
                                        "<!-- <a><b> --><c><![CDATA[<p><p><p><p><!DOCTYPE>]]></c></r>",
                                        64);
    // Markup inside the entity value, an attribute value, the comment and the CDATA section is
    // skipped, leaving r and c for a depth of 2.
    EXPECT_EQ(shape.depth, 2);
    EXPECT_TRUE(shape.definesEntities);
    EXPECT_FALSE(ScanXmlShape("<r><![CDATA[<!DOCTYPE html [<!ENTITY e 'x'>]>]]></r>", 64).definesEntities);
    std::string html = "<r><k><![CDATA[";
    for (int i = 0; i < 1000; ++i)
        html += "<div>";
    html += "]]></k></r>";
    // A thousand div tags inside CDATA leave the depth at r and k.
    EXPECT_EQ(ScanXmlShape(html, 64).depth, 2);
    std::string deep;
    for (int i = 0; i < 3000; ++i)
        deep += "<a x='1'>";
    // Counting stops one past the limit: 3000 unclosed elements with a limit of 64 report 65.
    EXPECT_EQ(ScanXmlShape(deep, 64).depth, 65);
}
