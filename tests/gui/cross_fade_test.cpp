/*
 * Checks the cross-fade helpers: the step table kCrossFadeSteps, BlendBytes on raw byte runs, and
 * CrossFadeFrame on whole images. The expected values show that blending keeps only the integer
 * part of the mixed value and that a frame carries no alpha or mask. The last test pins how a
 * smaller, missing source or missing target is handled.
 */
#include "ui/skin/CrossFade.h"

#include <gtest/gtest.h>

namespace {

wxImage Filled(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    // false skips clearing the new image; SetRGB over the full rectangle then sets every pixel.
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), r, g, b);
    return image;
}

}

TEST(CrossFade, StepsAreFiveQuartersEndingOnTheTarget)
{
    EXPECT_EQ(kCrossFadeSteps.size(), 5u);
    EXPECT_EQ(kCrossFadeSteps.front(), 0.0);
    EXPECT_EQ(kCrossFadeSteps.back(), 1.0);
}

TEST(CrossFade, BlendTakesTheIntegerPartOfTheMix)
{
    const unsigned char from[] = {0, 255, 100, 7, 200};
    const unsigned char to[] = {255, 0, 101, 8, 200};
    const struct { double t; std::array<unsigned char, 5> expected; } cases[] = {
        {0.0, {0, 255, 100, 7, 200}},
        {0.25, {63, 191, 100, 7, 200}},    // 63.75, 191.25, 100.25, 7.25
        {0.5, {127, 127, 100, 7, 200}},    // 127.5, 127.5, 100.5, 7.5
        {0.75, {191, 63, 100, 7, 200}},    // 191.25, 63.75, 100.75, 7.75
        {1.0, {255, 0, 101, 8, 200}},
    };
    for (const auto& c : cases)
    {
        std::array<unsigned char, 5> out{};
        BlendBytes(from, to, out.data(), out.size(), c.t);
        EXPECT_EQ(out, c.expected) << "t = " << c.t;
    }
}

TEST(CrossFade, FrameBlendsEveryPixelAndDropsTransparency)
{
    wxImage from = Filled(194, 37, 10, 20, 30);
    // A distinct bottom-right pixel shows the blend reaches the last byte: 250 and 110 at t = 0.5
    // give 180.
    from.SetRGB(193, 36, 250, 250, 250);
    // SetAlpha() without data gives the source an alpha channel, which the frame must not keep.
    from.SetAlpha();
    wxImage to = Filled(194, 37, 110, 220, 130);

    const wxImage middle = CrossFadeFrame(from, to, 0.5);
    ASSERT_EQ(middle.GetSize(), wxSize(194, 37));
    EXPECT_FALSE(middle.HasAlpha());
    EXPECT_FALSE(middle.HasMask());
    // 10 and 110 at t = 0.5 give 60; likewise 20 and 220 give 120, and 30 and 130 give 80.
    EXPECT_EQ(middle.GetRed(0, 0), 60);
    EXPECT_EQ(middle.GetGreen(0, 0), 120);
    EXPECT_EQ(middle.GetBlue(0, 0), 80);
    EXPECT_EQ(middle.GetRed(193, 36), 180);  // the last pixel is blended too

    const wxImage last = CrossFadeFrame(from, to, 1.0);
    // 194 * 37 * 3 is the RGB byte count, so the whole buffer is compared at both ends of the
    // fade.
    EXPECT_EQ(0, memcmp(last.GetData(), to.GetData(), 194 * 37 * 3));
    const wxImage first = CrossFadeFrame(from, to, 0.0);
    EXPECT_EQ(0, memcmp(first.GetData(), from.GetData(), 194 * 37 * 3));
}

TEST(CrossFade, MismatchedOrMissingImagesAreHandled)
{
    const wxImage from = Filled(30, 30, 0, 0, 0);
    const wxImage smaller = Filled(10, 10, 200, 200, 200);
    // A 10x10 target against a 30x30 source still yields a 30x30 frame. At t = 1, pixel (29,29),
    // beyond the target's own size, shows the target's 200.
    const wxImage frame = CrossFadeFrame(from, smaller, 1.0);
    ASSERT_EQ(frame.GetSize(), wxSize(30, 30));
    EXPECT_EQ(frame.GetRed(29, 29), 200);

    // With no source the frame takes the target's 10x10 size; with no target the result is an
    // invalid image.
    const wxImage fromNothing = CrossFadeFrame(wxImage(), smaller, 0.5);
    ASSERT_TRUE(fromNothing.IsOk());
    EXPECT_EQ(fromNothing.GetSize(), wxSize(10, 10));

    EXPECT_FALSE(CrossFadeFrame(from, wxImage(), 0.5).IsOk());
}
