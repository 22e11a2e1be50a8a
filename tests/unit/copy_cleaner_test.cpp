#include "content/CopyCleaner.h"

#include <gtest/gtest.h>

namespace {

wxString U8(const char* text) { return wxString::FromUTF8(text); }

struct CleanCase
{
    const char* name;
    const char* html;
    const char* expected;
};

TEST(CopyCleaner, CleansPaneHtmlToPlainText)
{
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
    EXPECT_EQ(CopyReference(CopyPane::Upper, "karoli", verse, goldenRef), verse);
    EXPECT_EQ(CopyReference(CopyPane::Upper, "bibliatarsulat", verse, goldenRef), verse);
    EXPECT_EQ(CopyReference(CopyPane::Upper, "kommentar", verse, goldenRef), std::nullopt);
    EXPECT_EQ(CopyReference(CopyPane::Lower, "karoli", verse, goldenRef), std::nullopt);
    EXPECT_EQ(CopyReference(CopyPane::GoldenText, "kommentar", verse, goldenRef), U8("Péld 3,5"));
}

TEST(CopyCleaner, ClipboardTextQuotesAfterTheReference)
{
    // The reference is used as it stands, without clean-up.
    EXPECT_EQ(ClipboardText("<sup>1</sup>A<br>B", wxString("R <i>x</i>")),
              U8("R <i>x</i>: \xE2\x80\x9E" "1.A\nB\xE2\x80\x9D\n\n\n"));
    EXPECT_EQ(ClipboardText("<p> A </p>", std::nullopt), "A\n\n\n");
    EXPECT_EQ(ClipboardText("", wxString("R")), U8("R: \xE2\x80\x9E\xE2\x80\x9D\n\n\n"));
    EXPECT_EQ(ClipboardText("", std::nullopt), "\n\n\n");
}

}
