// The window asks for "Times New Roman" and "Tahoma", which a free desktop lacks; the package
// depends on free fonts that the font system hands out instead. The toolkit does not say which
// font it loaded, but the glyph widths do: text in the requested face must measure exactly as in
// the substitute, and not as in another font of the same kind.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/fontenum.h>

namespace {

struct FaceCase
{
    const char* requested;
    const char* substitute;
    const char* otherOfTheSameKind;
    int points;
    bool bold;
};

// The faces, sizes and weights the window and the update dialog use.
const FaceCase kFaces[] = {
    {"Times New Roman", "Liberation Serif", "DejaVu Serif", 8, false},
    {"Times New Roman", "Liberation Serif", "DejaVu Serif", 12, true},
    {"Tahoma", "DejaVu Sans", "Liberation Sans", 12, true},
    {"Tahoma", "DejaVu Sans", "Liberation Sans", 9, false},
};

const wxString kSample = wxString::FromUTF8(
    "Kérem, várjon pár másodpercet, amíg letöltöm! Őrizd meg szívedben az Úr igéjét. 0123456789");

wxArrayInt GlyphEdges(const wxString& face, const FaceCase& c)
{
    wxBitmap canvas(16, 16);
    wxMemoryDC dc(canvas);
    wxFontInfo info(c.points);
    info.Family(wxFONTFAMILY_SWISS).FaceName(face);
    if (c.bold)
        info.Bold();
    dc.SetFont(wxFont(info));
    wxArrayInt edges;
    dc.GetPartialTextExtents(kSample, edges);
    return edges;
}

std::vector<int> AsVector(const wxArrayInt& a) { return std::vector<int>(a.begin(), a.end()); }

TEST(FontFaces, SubstitutesAreInstalled)
{
    for (const char* face : {"Liberation Serif", "DejaVu Sans", "DejaVu Serif", "Liberation Sans"})
        EXPECT_TRUE(wxFontEnumerator::IsValidFacename(face)) << face;
}

TEST(FontFaces, RequestedFacesMeasureAsTheirSubstitutes)
{
    for (const FaceCase& c : kFaces)
    {
        SCOPED_TRACE(wxString::Format("%s %dpt%s", c.requested, c.points, c.bold ? " bold" : "").utf8_string());
        const auto requested = AsVector(GlyphEdges(c.requested, c));
        ASSERT_EQ(requested.size(), kSample.length());
        EXPECT_EQ(requested, AsVector(GlyphEdges(c.substitute, c))) << "not drawn in " << c.substitute;
        // Two fonts of the same kind differ here, so an equality above is not a coincidence.
        EXPECT_NE(requested, AsVector(GlyphEdges(c.otherOfTheSameKind, c)));
    }
}

} // namespace
