/*
 * Checks how pane HTML becomes clipboard text. CleanPaneHtml turns markup into plain lines,
 * CopyReference picks which reference, if any, goes with a pane, and ClipboardText joins the two.
 * The cases run through one table, each labelled by name.
 */
#include "content/CopyCleaner.h"

#include <gtest/gtest.h>

namespace {

// Test literals are UTF-8 source text, and converting them keeps the Hungarian letters intact in
// wxString.
wxString U8(const char* text) { return wxString::FromUTF8(text); }

// One table row: a label for failure output, the input HTML and the expected plain text.
struct CleanCase
{
    const char* name;
    const char* html;
    const char* expected;
};

TEST(CopyCleaner, CleansPaneHtmlToPlainText)
{
    // The table pins these rules down. Sup content gets a trailing period, and only the exact
    // lowercase br forms become line breaks. Right-aligned divisions vanish with their text, while
    // closing p, div and tr tags in any case become line ends. Runs of three or more line feeds
    // shrink to two, every other tag is dropped, and entities stay encoded.
    const CleanCase cases[] = {
        {"superscript verse number", "<sup>1</sup>A", "1.A"},
        {"bare line break", "A<br>B", "A\nB"},
        {"line break with slash", "A<br/>B", "A\nB"},
        {"line break with space and slash", "A<br />B", "A\nB"},
        {"line break with attributes is only dropped", "A<br class=\"x\">B", "AB"},
        {"line break in capitals is only dropped", "A<BR>B", "AB"},
        {"right-aligned division at the end", "Text<div align=\"right\">(Jn 3,16)</div>", "Text"},
        {"right-aligned division spanning lines", "Text<div align=\"right\">first\nsecond\n</div>", "Text"},
        {"two right-aligned divisions keep what is between",
         "<div align=\"right\">x</div>keep<div align=\"right\">y</div>", "keep"},
        {"other divisions keep their text", "<div align=\"center\">kept</div>", "kept"},
        {"a paragraph's end is a line end", "<p>A hegy szövege.</p><p>A hegyekre</p>", "A hegy szövege.\nA hegyekre"},
        {"a division's end is a line end", "<div>1.</div><div>Grádicsok</div>", "1.\nGrádicsok"},
        {"a table row's end is a line end", "<table><tr><td>1.</td></tr><TR><td>B</td></TR></table>", "1.\nB"},
        {"paragraph ends in capitals and with spaces", "A</P >B", "A\nB"},
        {"a paragraph's end after a line break gives an empty line", "A<br></p>B", "A\n\nB"},
        {"many paragraph ends shrink like line feeds", "A</p></p></p></p>B", "A\n\nB"},
        {"a right-aligned division goes whole, without a line end", "A<div align=\"right\">x</div>B", "AB"},
        {"tags that only start a block add nothing", "A<p>B", "AB"},
        {"a tag spanning lines goes whole", "A<span\nclass=\"v\">B</span>", "AB"},
        {"four line feeds become two", "A\n\n\n\nB", "A\n\nB"},
        {"three line breaks become two line feeds", "A<br><br><br>B", "A\n\nB"},
        {"two line feeds stay", "A\n\nB", "A\n\nB"},
        {"carriage returns are not shortened", "A\r\n\r\n\r\n\r\nB", "A\r\n\r\n\r\n\r\nB"},
        {"outer white space is trimmed", " \n\t<p>A</p>\n\n ", "A"},
        {"entities are not decoded", "A&nbsp;&amp;B", "A&nbsp;&amp;B"},
        {"Hungarian letters pass through", "<b>Áldott</b> ő", "Áldott ő"},
        {"empty", "", ""},
    };
    for (const CleanCase& c : cases)
        EXPECT_EQ(CleanPaneHtml(U8(c.html)), U8(c.expected)) << c.name;
}

TEST(CopyCleaner, ReferenceDependsOnPaneAndSection)
{
    const wxString verse = "Jn 3,16";
    const wxString goldenRef = U8("<a href=\"aranymondasok.php\"><b>Péld 3,5</b></a>");
    // Only the upper pane showing a Bible translation gets the day's verse; a commentary section
    // or the lower pane gets none.
    EXPECT_EQ(CopyReference(CopyPane::Upper, "karoli", verse, goldenRef), verse);
    EXPECT_EQ(CopyReference(CopyPane::Upper, "bibliatarsulat", verse, goldenRef), verse);
    EXPECT_EQ(CopyReference(CopyPane::Upper, "kommentar", verse, goldenRef), std::nullopt);
    EXPECT_EQ(CopyReference(CopyPane::Lower, "karoli", verse, goldenRef), std::nullopt);
    // The golden text pane takes its reference from the golden link markup with the tags stripped,
    // whatever the section.
    EXPECT_EQ(CopyReference(CopyPane::GoldenText, "kommentar", verse, goldenRef), U8("Péld 3,5"));
}

TEST(CopyCleaner, ClipboardTextQuotesAfterTheReference)
{
    // The reference is used as it stands, without clean-up.
    EXPECT_EQ(ClipboardText("<sup>1</sup>A<br>B", wxString("R <i>x</i>")),
              U8("R <i>x</i>: \xE2\x80\x9E" "1.A\nB\xE2\x80\x9D\n\n\n"));
    // Without a reference the cleaned text stands alone, still followed by three line feeds.
    EXPECT_EQ(ClipboardText("<p> A </p>", std::nullopt), "A\n\n\n");
    // An empty pane still produces the reference, the colon and both marks around nothing.
    EXPECT_EQ(ClipboardText("", wxString("R")), U8("R: \xE2\x80\x9E\xE2\x80\x9D\n\n\n"));
    EXPECT_EQ(ClipboardText("", std::nullopt), "\n\n\n");
}

}
