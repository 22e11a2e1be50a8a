/*
 * Checks how DecideStartMode turns argc and argv into a mode: no argument gives Normal, a first
 * argument equal to autostart in any letter case gives Autostart, and any other first argument,
 * even with a space, a dash or a path, gives HandOver; later arguments never matter.
 */
#include "app/StartMode.h"

#include <gtest/gtest.h>

#include <vector>

struct StartModeCase
{
    std::vector<wxString> args;
    StartMode expected;
};

TEST(StartMode, OnlyTheWholeFirstArgumentDecides)
{
    const std::vector<StartModeCase> cases = {
        {{"lumora"}, StartMode::Normal},
        {{"lumora", "autostart"}, StartMode::Autostart},
        {{"lumora", "AUTOSTART"}, StartMode::Autostart},
        {{"lumora", "AutoStart"}, StartMode::Autostart},
        {{"lumora", "autostart", "more", "args"}, StartMode::Autostart},
        {{"lumora", "autostart2"}, StartMode::HandOver},
        {{"lumora", "-autostart"}, StartMode::HandOver},
        {{"lumora", "auto start"}, StartMode::HandOver},
        {{"lumora", " autostart"}, StartMode::HandOver},
        {{"lumora", "/opt/lumora/bin/lumora"}, StartMode::HandOver},
    };
    for (const auto& c : cases)
    {
        // Passes the vector's size and data as argc and argv.
        EXPECT_EQ(DecideStartMode(static_cast<int>(c.args.size()), c.args.data()), c.expected)
            << "argument count " << c.args.size() << ", last " << c.args.back();
    }
}
