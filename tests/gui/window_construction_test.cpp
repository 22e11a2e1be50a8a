/*
 * Pins the first window size: four fifths of a screen 1024 or more wide, else a fixed 800 by 570.
 */
#include "GuiTestSupport.h"
#include "ui/Lumora.h"

#include <gtest/gtest.h>

TEST(LumoraWindow, InitialSizeFollowsTheScreen)
{
    EXPECT_EQ(Lumora::InitialSize(1024, 768), wxSize(819, 614));
    EXPECT_EQ(Lumora::InitialSize(1280, 1024), wxSize(1024, 819));
    EXPECT_EQ(Lumora::InitialSize(1023, 768), wxSize(800, 570));
    EXPECT_EQ(Lumora::InitialSize(640, 480), wxSize(800, 570));
}
