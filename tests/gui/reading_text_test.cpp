/*
 * Table-driven check of ReadingText, which turns an HTML fragment into plain lines of text. Each
 * case pairs a name, an input and the expected output, and the name is printed when a case fails.
 */
#include "ui/ReadingText.h"

#include <gtest/gtest.h>

namespace {

struct ReadingCase
{
    const char* name;
    const char* html;
    const char* expected;
};

TEST(ReadingText, GivesThePageAsLinesOfPlainText)
{
    // For example, "<sup>1</sup>Első" becomes "1. Első". Block tags and <br> end a line, empty
    // lines are dropped, and an unclosed tag at the very end stays as literal text.
    const ReadingCase cases[] = {
        {"verses with numbers, one a line", "<sup>1</sup>Első<br><sup>2</sup>Második",
         "1. Első\n2. Második"},
        {"paragraphs and a right-aligned source line",
         "<p><i>Minta.</i></p><p><sup>5</sup>Szöveg</p><div align=\"right\">(Jn 3,16)</div>",
         "Minta.\n5. Szöveg\n(Jn 3,16)"},
        {"section template around the text", "<body bgcolor='#FFFFFF'> <font size='5' color='#000000'>Olvasmány"
                                             "</font></body>", "Olvasmány"},
        {"inline tags join words as shown", "<b>Áld</b>ott <i>legyen</i>", "Áldott legyen"},
        {"white space runs fold into one space", "A \n\t  B", "A B"},
        {"entities decoded, a hard space is a space", "A&nbsp;&amp;&#337;B&lt;", "A &őB<"},
        {"empty lines and outer space dropped", " <p></p>\n<br><br>A<br><br><br>B<p> </p>", "A\nB"},
        {"capital tags and tags with a slash", "A<BR/>B<P CLASS='x'>C", "A\nB\nC"},
        {"a link keeps its text only", "<center><a href='x.php?a=1'>Zsolt 121,2</a></center>", "Zsolt 121,2"},
        {"an unclosed tag at the end is text", "A <b", "A <b"},
        {"empty", "", ""},
    };
    for (const ReadingCase& c : cases)
        EXPECT_EQ(ReadingText(wxString::FromUTF8(c.html)), wxString::FromUTF8(c.expected)) << c.name;
}

} // namespace
