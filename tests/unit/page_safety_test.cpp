#include "content/PageBuilder.h"
#include "content/PageSafety.h"

#include <gtest/gtest.h>

namespace {

wxString Repeat(const wxString& piece, int times)
{
    wxString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

wxString Nest(const wxString& open, const wxString& close, int depth)
{
    return Repeat(open, depth) + "x" + Repeat(close, depth);
}

} // namespace

TEST(PageMarkup, DepthCountsOnlyElementsThatThePanesNest)
{
    struct Case
    {
        const char* what;
        wxString page;
        int depth;
    };
    const Case cases[] = {
        {"a real reading", "<p><sup>1</sup>Kezdetben <b>teremte</b> Isten<br>az eget</p><p>es a foldet</p>", 2},
        {"tables nest three a level", Nest("<table><tr><td>", "</td></tr></table>", 10), 30},
        {"end tags pair whatever their case", Nest("<B>", "</b>", 40), 40},
        {"unclosed paragraphs nest nothing", Repeat("<p>para", 5000), 0},
        {"line breaks nest nothing", Repeat("line<br>", 5000) + Repeat("<br/>", 10), 0},
        {"overlapping elements count where both are open", "<b><i>x</b>y</i>", 2},
        {"an end tag pairs with the latest start of its name", "<b><b></b><i><b></i></b></b>", 3},
        {"tags inside a comment are no tags", "<!-- <b><b><b> --> <b>x</b>", 1},
        {"a comment ends at dashes, white space and '>'", "<!-- <b> -- \n><i>x</i>", 1},
        {"an unclosed comment skips its opening only", "<!--<b>x</b>", 1},
        {"an end tag without a start is ignored", "</b></b><i>x</i>", 1},
        {"a tag runs to its first '>'", "<a title=x<b>y</b>", 0},
    };
    for (const Case& c : cases)
    {
        const PageMarkup markup = ScanPageMarkup(c.page);
        EXPECT_EQ(markup.depth, c.depth) << c.what;
        EXPECT_FALSE(markup.ambiguous) << c.what;
    }
}

TEST(PageMarkup, MarkupThatTheParserReadsTwoWaysIsAmbiguous)
{
    for (const wxString& page : {
             wxString("<a title='>'>text</a>"),
             wxString("<a href=\"y>z\">q</a>"),
             wxString("<x a='>\n<!--'>") + Repeat("<b>", 50) + "-->",  // the index skips a comment the tree reads
             wxString("<script>var a = '<b>';</script>"),
             wxString("<STYLE>p {}</STYLE>"),
             wxString::FromUTF8("<é>x</é>"),
         })
        EXPECT_TRUE(ScanPageMarkup(page).ambiguous) << page;
    EXPECT_FALSE(ScanPageMarkup("<a title='x' href=\"y\" b=c/>q</a>").ambiguous);
}

TEST(PageSafety, DepthLengthAndParserWorkHaveBounds)
{
    EXPECT_TRUE(IsSafePage(Nest("<b>", "</b>", MaxPageNesting)));
    EXPECT_FALSE(IsSafePage(Nest("<b>", "</b>", MaxPageNesting + 1)));
    EXPECT_FALSE(IsSafePage(Nest("<table><tr><td>", "</td></tr></table>", 7000)));

    EXPECT_TRUE(IsSafePage(wxString(MaxPageChars, 'a')));
    EXPECT_FALSE(IsSafePage(wxString(MaxPageChars + 1, 'a')));

    // Each stray end tag sends the parser back over every tag before it.
    const PageMarkup stray = ScanPageMarkup(Repeat("<a>", 3000) + Repeat("</b>", 3000));
    EXPECT_EQ(stray.depth, 0);
    EXPECT_GT(stray.tagSearchSteps, MaxTagSearchSteps);
    EXPECT_FALSE(IsSafePage(Repeat("<a>", 3000) + Repeat("</b>", 3000)));
    EXPECT_LT(ScanPageMarkup(Repeat("<b>x</b>", 3000)).tagSearchSteps, 10000u) << "tags paired at once cost little";
    // Each end tag of a deep nest searches back over the end tags already paired.
    EXPECT_GT(ScanPageMarkup(Nest("<b>", "</b>", 3000)).tagSearchSteps, MaxTagSearchSteps);
}

TEST(PageSafety, PlainTextKeepsTheWordsAndNoMarkup)
{
    EXPECT_EQ(PlainTextOf("<p><sup>1</sup>Kezdetben &amp; <b>teremte</b></p>"), "1 Kezdetben &amp; teremte ");
    EXPECT_EQ(PlainTextOf("a < b > c <unclosed"), "a  c ");
    EXPECT_EQ(PlainTextOf("1 > 0, 'said' \"he\""), "1 &gt; 0, &#39;said&#39; &quot;he&quot;");
    EXPECT_EQ(PlainTextOf(Nest("<table><tr><td>", "</td></tr></table>", 100000)), "x ");
    EXPECT_EQ(PlainTextOf(wxString(MaxPageChars * 2, 'a')).length(), MaxPlainChars);
}

TEST(PageSafety, BuildPagesReducesOnlyThePageThatFails)
{
    const wxString deep = Nest("<table><tr><td>", "</td></tr></table>", 7000);
    const ContentEntries content{{"bibliatarsulat", deep},      {"magyarazat", "<b>kept</b>"},
                                 {"currentbibleverse", deep},   {"goldenphraseverse_bibliatarsulat", deep},
                                 {"goldenphraseverse", "<i>Jn 3,16</i>"}};
    const ReadingPages pages = BuildPages(content, "bibliatarsulat", "magyarazat", 5, false);
    const wxString head = "<body bgcolor='#FFFFFF'> <font size='5' color='#000000'>";
    EXPECT_EQ(pages.upper, head + PlainTextOf(deep) + "</font></body>");
    EXPECT_EQ(pages.lower, head + "<b>kept</b></font></body>");
    EXPECT_EQ(pages.currentVerse, "<center><font color='#ff0000'>~ " + PlainTextOf(deep) + " ~</font></center>");
    EXPECT_EQ(pages.goldenRef, "<center><a href='x '>Jn 3,16 </a></center>");
    for (const wxString& page : {pages.upper, pages.lower, pages.currentVerse, pages.goldenRef, pages.goldenText})
        EXPECT_TRUE(IsSafePage(page));
}

TEST(PageSafety, PlainValuesCannotReachIntoTheTemplatesMarkup)
{
    // A quote left open by the link target would run the tag past its '>' into the link text.
    const ContentEntries content{{"goldenphraseverse_bibliatarsulat", "x' y=" + wxString(MaxPageChars, 'a')},
                                 {"goldenphraseverse", "a>b"}};
    const ReadingPages pages = BuildPages(content, "bibliatarsulat", "magyarazat", 5, false);
    EXPECT_TRUE(pages.goldenRef.StartsWith("<center><a href='x&#39; y=aaa"));
    EXPECT_TRUE(pages.goldenRef.EndsWith("'>a&gt;b</a></center>"));
    EXPECT_TRUE(IsSafePage(pages.goldenRef));
}
