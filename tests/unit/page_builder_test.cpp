/*
 * Checks BuildPages, which turns a day's ContentEntries into the HTML pieces shown in the window,
 * and HtmlFontSizes, the font scale those pieces use. BuildPages takes the upper and lower section
 * keys, a template font size and a dark flag. It pastes entry values into fixed templates without
 * escaping, and a missing key leaves an empty slot in its template.
 */
#include "content/PageBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(BuildPages, EmptyContentInLightColours)
{
    const ReadingPages pages = BuildPages({}, "bibliatarsulat", "magyarazat", 5, false);
    // Size 5 goes into the reading panes as is; the golden text uses one size larger, 6, in bold
    // and in a colour that does not follow the theme.
    EXPECT_EQ(pages.upper, "<body bgcolor='#FFFFFF'> <font size='5' color='#000000'></font></body>");
    // With no content, both sections produce the same empty pane.
    EXPECT_EQ(pages.lower, pages.upper);
    // Missing values leave empty slots: an empty link, and nothing between the two tildes of the
    // verse.
    EXPECT_EQ(pages.goldenRef, "<center><a href=''></a></center>");
    EXPECT_EQ(pages.goldenText, "<body bgcolor='#FFFFFF'> <b><font size='6' color='#995d08'></font></b></body>");
    EXPECT_EQ(pages.currentVerse, "<center><font color='#ff0000'>~  ~</font></center>");
    EXPECT_EQ(pages.bibleVerse, "");
    EXPECT_EQ(pages.helpVerse, "");
    EXPECT_EQ(pages.dayLabel, "");
    EXPECT_EQ(pages.nameDayLabel, "");
}

TEST(BuildPages, DarkColoursAndSizeBounds)
{
    const ContentEntries content{{"kate", "K"}, {"karoli", "R"}, {"goldenphrase_karoli", "G"}};
    ReadingPages pages = BuildPages(content, "karoli", "kate", 8, true);
    // Dark mode gives white text on black; the upper pane shows the karoli entry and the lower the
    // kate entry.
    EXPECT_EQ(pages.upper, "<body bgcolor='#000000'> <font size='8' color='#FFFFFF'>R</font></body>");
    EXPECT_EQ(pages.lower, "<body bgcolor='#000000'> <font size='8' color='#FFFFFF'>K</font></body>");
    EXPECT_EQ(pages.goldenText, "<body bgcolor='#000000'> <b><font size='9' color='#995d08'>G</font></b></body>");
    // The fixed items are dark as well, and keep their own markup inside.
    const wxString darkBody = "<body bgcolor='#000000' text='#FFFFFF' link='#9DB8FF'>";
    // In dark mode the fixed items gain a dark body wrapper, even when empty; in light mode they
    // stay bare, so an empty bibleVerse is the empty string.
    EXPECT_EQ(pages.bibleVerse, darkBody + "</body>");
    EXPECT_EQ(pages.currentVerse, darkBody + "<center><font color='#ff0000'>~  ~</font></center></body>");
    EXPECT_EQ(pages.goldenRef, darkBody + "<center><a href=''></a></center></body>");

    pages = BuildPages(content, "karoli", "kate", 1, false);
    EXPECT_EQ(pages.bibleVerse, "");
    EXPECT_EQ(pages.currentVerse, "<center><font color='#ff0000'>~  ~</font></center>");
    // Size 1 passes through unchanged and the golden text still adds one, giving 2.
    EXPECT_EQ(pages.upper, "<body bgcolor='#FFFFFF'> <font size='1' color='#000000'>R</font></body>");
    EXPECT_EQ(pages.goldenText, "<body bgcolor='#FFFFFF'> <b><font size='2' color='#995d08'>G</font></b></body>");
}

TEST(BuildPages, GoldenSayingFollowsTheTranslation)
{
    const ContentEntries content{
        {"goldenphraseverse", "Jn 3,16"},
        {"goldenphraseverse_karoli", "k.php"},
        {"goldenphraseverse_bibliatarsulat", "b.php"},
        {"goldenphrase_karoli", "karoli saying"},
        {"goldenphrase_bibliatarsulat", "bt saying"},
        {"kommentar", "<p>comment</p>"},
    };
    struct Case { const char* section; const char* ref; const char* saying; };
    // Only the exact section karoli picks the karoli link and saying; every other section,
    // including Karoli with a capital, falls back to the bibliatarsulat pair.
    const Case cases[] = {
        {"karoli", "<center><a href='k.php'>Jn 3,16</a></center>", "karoli saying"},
        {"bibliatarsulat", "<center><a href='b.php'>Jn 3,16</a></center>", "bt saying"},
        {"kommentar", "<center><a href='b.php'>Jn 3,16</a></center>", "bt saying"},
        {"Karoli", "<center><a href='b.php'>Jn 3,16</a></center>", "bt saying"},
    };
    for (const Case& c : cases)
    {
        const ReadingPages pages = BuildPages(content, c.section, "enek", 5, false);
        EXPECT_EQ(pages.goldenRef, c.ref) << c.section;
        EXPECT_TRUE(pages.goldenText.Contains(c.saying)) << c.section;
    }
    // The upper pane shows the chosen section's entry, here the commentary, with its markup kept.
    EXPECT_EQ(BuildPages(content, "kommentar", "enek", 5, false).upper,
              "<body bgcolor='#FFFFFF'> <font size='5' color='#000000'><p>comment</p></font></body>");
}

TEST(BuildPages, ValuesArePastedUnescaped)
{
    const ContentEntries content{
        {"goldenphraseverse_karoli", "a.php?x='1'"},
        {"goldenphraseverse", "Ref"},
        {"day", "<b>2026</b>"},
        {"currentbibleverse", "Jn 1,1 & <i>x</i>"},
        {"bibleverse", "<p>head</p>"},
        {"helpbibleverse", "<p>help</p>"},
    };
    const ReadingPages pages = BuildPages(content, "karoli", "magyarazat", 5, false);
    // The link value goes inside the single-quoted href exactly as stored, quotes included.
    EXPECT_EQ(pages.goldenRef, "<center><a href='a.php?x='1''>Ref</a></center>");
    EXPECT_EQ(pages.dayLabel, "<b>2026</b>");
    // Markup and the ampersand in the verse reach the page unchanged.
    EXPECT_EQ(pages.currentVerse, "<center><font color='#ff0000'>~ Jn 1,1 & <i>x</i> ~</font></center>");
    EXPECT_EQ(pages.bibleVerse, "<p>head</p>");
    EXPECT_EQ(pages.helpVerse, "<p>help</p>");
}

// The HTML scale stops at size 7: the top entry carries the larger template sizes further up.
TEST(HtmlFontSizes, EveryTemplateSizeFromOneToNineGetsASizeOfItsOwn)
{
    // With 10 as first argument, template sizes 1 to 7 all get the same standard seven entries.
    const std::array<int, 7> standard = {7, 8, 10, 12, 14, 17, 20};
    for (int size = 1; size <= 7; ++size)
        EXPECT_EQ(HtmlFontSizes(10, size), standard) << size;

    int previous = 0;
    for (int size = 1; size <= 9; ++size)
    {
        const std::array<int, 7> sizes = HtmlFontSizes(10, size);
        // A size is shown with its own entry for 1 to 7 and with the seventh for 8 and 9: 7 gives
        // 20, 8 gives 24 and 9 gives 28, each larger than the last.
        const int shown = sizes[std::min(size, 7) - 1];
        EXPECT_GT(shown, previous) << "template size " << size;
        previous = shown;
        // Only the top entry may change; entries 1 to 6 keep their standard values.
        for (int entry = 0; entry < 6; ++entry)
            EXPECT_EQ(sizes[entry], standard[entry]) << "template size " << size << ", entry " << entry + 1;
    }
    EXPECT_EQ(HtmlFontSizes(10, 8)[6], 24);
    EXPECT_EQ(HtmlFontSizes(10, 9)[6], 28);
}
