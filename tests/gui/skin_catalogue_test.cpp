// The compiled-in skin: exactly the pictures the window is laid out for, each
// a PNG of the recorded size in 8-bit RGB without alpha and not interlaced.
#include "ui/skin/ProgramIcon.h"
#include "ui/skin/SkinCatalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>

namespace {

struct Expected
{
    int width;
    int height;
};

// The catalogue the layout rests on: name, width and height in pixels.
const std::map<std::string, Expected> kCatalogue = {
    {"imgHeader", {348, 36}},
    {"imgHeaderRule", {185, 7}},
    {"imgSettingsNormal", {36, 30}}, {"imgSettingsHover", {36, 30}},
    {"imgInfoNormal", {30, 30}}, {"imgInfoHover", {30, 30}},
    {"imgMinimizeNormal", {30, 30}}, {"imgMinimizeHover", {30, 30}},
    {"imgFullScreenNormal", {30, 30}}, {"imgFullScreenHover", {30, 30}},
    {"imgCloseInactive", {36, 30}}, {"imgCloseNormal", {36, 30}}, {"imgCloseHover", {36, 30}},
    {"imgTabKaroliActive", {194, 37}}, {"imgTabKaroliInactive", {194, 37}},
    {"imgTabBibliatarsulatActive", {183, 37}}, {"imgTabBibliatarsulatInactive", {183, 37}},
    {"imgTabKommentarActive", {155, 37}}, {"imgTabKommentarInactive", {155, 37}},
    {"imgTabMagyarazatActive", {123, 37}}, {"imgTabMagyarazatInactive", {123, 37}},
    {"imgTabKateActive", {69, 37}}, {"imgTabKateInactive", {69, 37}},
    {"imgTabEnekActive", {73, 37}}, {"imgTabEnekInactive", {73, 37}},
    {"imgTabGap", {1, 37}},
    {"imgUpperFrameEdgeLeft", {17, 1}}, {"imgUpperFrameEdgeRight", {17, 1}},
    {"imgUpperFrameCornerBottomLeft", {17, 18}}, {"imgUpperFrameCornerBottomRight", {17, 18}},
    {"imgUpperFrameEdgeBottom", {1, 18}},
    {"imgLowerFrameEdgeLeft", {12, 1}}, {"imgLowerFrameEdgeRight", {17, 1}},
    {"imgLowerFrameCornerBottomLeft", {12, 18}}, {"imgLowerFrameCornerBottomRight", {17, 18}},
    {"imgLowerFrameEdgeBottom", {1, 18}},
    {"imgSayingCornerTopLeft", {29, 25}}, {"imgSayingCornerTopRight", {30, 25}},
    {"imgSayingCornerBottomLeft", {29, 27}}, {"imgSayingCornerBottomRight", {30, 27}},
    {"imgSayingEdgeLeft", {29, 1}}, {"imgSayingEdgeRight", {30, 1}},
    {"imgSayingOrnamentLeft", {29, 7}}, {"imgSayingOrnamentRight", {30, 7}},
    {"imgSayingEdgeTop", {1, 17}},
    {"imgSayingOrnamentTopSmall", {5, 17}}, {"imgSayingOrnamentTop", {7, 17}},
    {"imgSayingEdgeBottom", {1, 20}},
    {"imgSayingOrnamentBottomSmall", {5, 20}}, {"imgSayingOrnamentBottom", {7, 20}},
    {"imgSayingTitle", {108, 21}},
    {"imgSayingQuill", {50, 21}},
    {"imgCalendarEdgeTop", {228, 10}}, {"imgCalendarEdgeBottom", {228, 14}},
    {"imgCalendarEdgeLeft", {11, 139}}, {"imgCalendarEdgeRight", {19, 139}},
    {"imgFontLargerNormal", {36, 32}}, {"imgFontLargerHover", {36, 32}},
    {"imgFontSmallerNormal", {36, 27}}, {"imgFontSmallerHover", {36, 27}},
};

uint32_t BigEndian32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

struct PngHeader
{
    bool ok = false;
    uint32_t width = 0, height = 0;
    int bitDepth = -1, colourType = -1, interlace = -1;
    bool transparencyChunk = false;
    bool endsWithIend = false;
};

// Reads the signature, the header chunk and the chunk list of a PNG file.
PngHeader ReadPngHeader(const unsigned char* bytes, std::size_t length)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PngHeader header;
    if (length < 33 || std::memcmp(bytes, signature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return header;
    header.width = BigEndian32(bytes + 16);
    header.height = BigEndian32(bytes + 20);
    header.bitDepth = bytes[24];
    header.colourType = bytes[25];
    header.interlace = bytes[28];
    std::size_t at = 8;
    while (at + 12 <= length)
    {
        const uint32_t chunkLength = BigEndian32(bytes + at);
        const std::string type(reinterpret_cast<const char*>(bytes + at + 4), 4);
        if (type == "tRNS")
            header.transparencyChunk = true;
        at += 12 + std::size_t(chunkLength);
        if (type == "IEND")
        {
            header.endsWithIend = at == length;
            break;
        }
    }
    header.ok = true;
    return header;
}

TEST(SkinCatalogue, HoldsExactlyThePicturesOfTheLayout)
{
    ASSERT_EQ(skinImagesCount, kCatalogue.size());
    std::map<std::string, const SkinImage*> byName;
    for (const SkinImage* image : skinImages)
        byName[image->name] = image;
    EXPECT_EQ(byName.size(), kCatalogue.size()) << "a name occurs twice";
    for (const auto& [name, expected] : kCatalogue)
        EXPECT_EQ(byName.count(name), 1u) << "missing: " << name;
    // The named records are the ones listed.
    EXPECT_EQ(byName["imgHeader"], &imgHeader);
    EXPECT_EQ(byName["imgCloseInactive"], &imgCloseInactive);
}

// Rules without a window name pictures by identifier; each identifier leads to its own record.
TEST(SkinCatalogue, EveryIdentifierLeadsToTheRecordOfItsName)
{
    ASSERT_EQ(std::size(skinPictureNames), skinImagesCount);
    for (std::size_t i = 0; i < skinImagesCount; ++i)
        EXPECT_STREQ(SkinImageOf(static_cast<SkinPicture>(i)).name, skinPictureNames[i]);
    EXPECT_EQ(&SkinImageOf(SkinPicture::imgTabKaroliActive), &imgTabKaroliActive);
    EXPECT_EQ(&SkinImageOf(SkinPicture::imgSettingsHover), &imgSettingsHover);
}

// Each picture twice, from one drawing: at its catalogue size and at twice that for screens of
// double density, both in the same plain PNG form.
TEST(SkinCatalogue, EveryPictureIsAnRgbPngOfItsSizeAndOfTwiceItsSize)
{
    for (const SkinImage* image : skinImages)
    {
        SCOPED_TRACE(image->name);
        const auto expected = kCatalogue.find(image->name);
        ASSERT_NE(expected, kCatalogue.end());
        EXPECT_EQ(image->width, expected->second.width);
        EXPECT_EQ(image->height, expected->second.height);
        ASSERT_NE(image->sharpBytes, nullptr) << "no doubled drawing";

        for (int factor : {1, 2})
        {
            SCOPED_TRACE(factor);
            const PngHeader png = factor == 1 ? ReadPngHeader(image->bytes, image->length)
                                              : ReadPngHeader(image->sharpBytes, image->sharpLength);
            ASSERT_TRUE(png.ok) << "not a PNG file";
            EXPECT_EQ(png.width, uint32_t(expected->second.width * factor));
            EXPECT_EQ(png.height, uint32_t(expected->second.height * factor));
            EXPECT_EQ(png.bitDepth, 8);
            EXPECT_EQ(png.colourType, 2) << "colour type 2 is RGB without alpha";
            EXPECT_EQ(png.interlace, 0);
            EXPECT_FALSE(png.transparencyChunk);
            EXPECT_TRUE(png.endsWithIend) << "the byte block is not one whole PNG file";
        }
    }
}

// The doubled drawing is the same picture: shrunk back to the catalogue size it matches the
// picture closely (a blend of anti-aliased edges, not a different or shifted drawing).
TEST(SkinCatalogue, TheDoubledDrawingShowsTheSamePicture)
{
    for (const SkinImage* image : skinImages)
    {
        SCOPED_TRACE(image->name);
        const wxImage single = LoadSkinBitmap(*image).ConvertToImage();
        const wxImage doubled = LoadSkinBitmap(image->sharpBytes, image->sharpLength).ConvertToImage();
        ASSERT_TRUE(single.IsOk());
        ASSERT_TRUE(doubled.IsOk());
        const wxImage shrunk = doubled.Scale(image->width, image->height, wxIMAGE_QUALITY_BOX_AVERAGE);
        double difference = 0;
        const std::size_t bytes = std::size_t(image->width) * image->height * 3;
        for (std::size_t i = 0; i < bytes; ++i)
            difference += std::abs(int(single.GetData()[i]) - int(shrunk.GetData()[i]));
        EXPECT_LT(difference / bytes, 12.0) << "mean difference per channel";
        // The window's blue sits in the same corner of both.
        EXPECT_EQ(single.GetRed(0, 0), doubled.GetRed(0, 0));
        EXPECT_EQ(single.GetBlue(0, 0), doubled.GetBlue(0, 0));
    }
}

// Which drawing a screen gets, and at what size: its own pixels are the logical size times the
// screen's scale, drawn from the doubled picture on every screen denser than the catalogue's.
TEST(SkinCatalogue, PixelsForAScreenComeFromTheNearestDrawing)
{
    const wxImage single = LoadSkinBitmap(imgCloseNormal).ConvertToImage();
    const wxImage doubled = LoadSkinBitmap(imgCloseNormal.sharpBytes, imgCloseNormal.sharpLength).ConvertToImage();
    auto same = [](const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               std::memcmp(a.GetData(), b.GetData(), std::size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
    };
    EXPECT_TRUE(same(SkinPixels(imgCloseNormal, wxSize(36, 30), 1.0), single));
    EXPECT_TRUE(same(SkinPixels(imgCloseNormal, wxSize(72, 60), 2.0), doubled));
    // 150 %: the doubled drawing shrunk, not the small one enlarged.
    const wxImage shrunk = SkinPixels(imgCloseNormal, wxSize(54, 45), 1.5);
    EXPECT_EQ(shrunk.GetSize(), wxSize(54, 45));
    EXPECT_TRUE(same(shrunk, doubled.Scale(54, 45, wxIMAGE_QUALITY_HIGH)));

    // A strip stretched at double density repeats the doubled slice along its edge.
    const wxImage slice = LoadSkinBitmap(imgTabGap.sharpBytes, imgTabGap.sharpLength).ConvertToImage();
    const wxImage strip = SkinPixels(imgTabGap, wxSize(300, 74), 2.0);
    ASSERT_EQ(strip.GetSize(), wxSize(300, 74));
    for (int x : {0, 150, 299})
        for (int y = 0; y < 74; ++y)
            ASSERT_EQ(strip.GetRed(x, y) * 65536 + strip.GetGreen(x, y) * 256 + strip.GetBlue(x, y),
                      slice.GetRed(0, y) * 65536 + slice.GetGreen(0, y) * 256 + slice.GetBlue(0, y))
                << "x " << x << " y " << y;
}

TEST(SkinCatalogue, TheProgramIconComesAt32And64Pixels)
{
    const wxImage icon = LoadSkinBitmap(programIcon32).ConvertToImage();
    const wxImage doubled = LoadSkinBitmap(programIcon32.sharpBytes, programIcon32.sharpLength).ConvertToImage();
    EXPECT_EQ(icon.GetSize(), wxSize(32, 32));
    EXPECT_EQ(doubled.GetSize(), wxSize(64, 64));
}

} // namespace
