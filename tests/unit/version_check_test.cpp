#include "update/VersionCheck.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <vector>

namespace {
struct VersionFileCase
{
    const char* name;
    std::string body;
    bool ownVersion;
};
}

TEST(VersionFile, OnlyTheExactTextOfTheRootsFirstChildIsTheOwnVersion)
{
    const std::vector<VersionFileCase> cases = {
        {"plain", "<version><v>2.0.1</v></version>", true},
        {"any root name, declaration, later nodes ignored",
         "<?xml version=\"1.0\"?><x><number>2.0.1</number><other>9</other></x>", true},
        {"CDATA", "<r><v><![CDATA[2.0.1]]></v></r>", true},
        {"white space between elements is dropped", "<r>\n  <v>2.0.1</v>\n</r>", true},
        {"leading space", "<r><v> 2.0.1</v></r>", false},
        {"trailing line break", "<r><v>2.0.1\n</v></r>", false},
        {"older version", "<r><v>2.0.0</v></r>", false},
        {"newer version", "<r><v>2.0.10</v></r>", false},
        {"empty element", "<r><v/></r>", false},
        {"text directly in the root", "<r>2.0.1</r>", false},
        {"text before the element", "<r>x<v>2.0.1</v></r>", false},
        {"comment first", "<r><!-- current --><v>2.0.1</v></r>", false},
        {"nested element first", "<r><v><b>2.0.1</b></v></r>", false},
    };
    for (const auto& c : cases)
    {
        const std::optional<wxString> text = ReadVersionText(c.body);
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_EQ(IsOwnVersion(*text), c.ownVersion) << c.name << ": \"" << *text << "\"";
    }
}

TEST(VersionFile, UnreadableAnswersAreNotAVersion)
{
    wxLogNull quiet;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty body", ""},
        {"HTML error page", "<html><body><h1>502 Bad Gateway</h1><br></body></html>"},
        {"plain text", "2.0.1"},
        {"truncated", "<r><v>2.0.1</v>"},
        {"root without any node", "<version></version>"},
        {"empty root element", "<version/>"},
        {"root holding only white space", "<version>\n   \n</version>"},
    };
    for (const auto& [name, body] : cases)
        EXPECT_FALSE(ReadVersionText(body).has_value()) << name;
}
