/*
 * Checks the main window's key table: KeyCommandFor maps a key code to a KeyCommand, and gives
 * None for keys outside the table, such as the lookalikes tested here.
 */
#include "ui/KeyCommands.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

TEST(KeyCommands, TableOfTheMainWindow)
{
    // Enter, add and subtract map from both their main-block and keypad codes, while Back and
    // Escape share Minimize.
    const struct { int key; KeyCommand command; } cases[] = {
        {WXK_BACK, KeyCommand::Minimize},
        {WXK_ESCAPE, KeyCommand::Minimize},
        {WXK_RETURN, KeyCommand::ToggleFullScreen},
        {WXK_NUMPAD_ENTER, KeyCommand::ToggleFullScreen},
        {WXK_LEFT, KeyCommand::PreviousDay},
        {WXK_RIGHT, KeyCommand::NextDay},
        {WXK_NUMPAD_ADD, KeyCommand::FontLarger},
        {WXK_ADD, KeyCommand::FontLarger},
        {WXK_NUMPAD_SUBTRACT, KeyCommand::FontSmaller},
        {WXK_SUBTRACT, KeyCommand::FontSmaller},
        {WXK_F1, KeyCommand::OpenWebSite},
        {WXK_F2, KeyCommand::OpenSettings},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCommandFor(c.key), c.command) << "key code " << c.key;
}

TEST(KeyCommands, LookalikeKeysDoNothing)
{
    // The main block's plus and minus, the keypad's arrows and other keypad keys, other arrows.
    for (int key : std::initializer_list<int>{int('+'), int('-'), int('='), WXK_NUMPAD_LEFT, WXK_NUMPAD_RIGHT, WXK_NUMPAD_MULTIPLY,
                    WXK_NUMPAD_DIVIDE, WXK_NUMPAD_DECIMAL, WXK_NUMPAD0, WXK_UP, WXK_DOWN, WXK_SPACE, WXK_TAB,
                    WXK_F3, WXK_DELETE, int('A'), 0})
        EXPECT_EQ(KeyCommandFor(key), KeyCommand::None) << "key code " << key;
}
