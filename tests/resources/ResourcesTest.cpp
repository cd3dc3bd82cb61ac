#include "resources/Resources.h"

#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Decodes embedded PNG bytes the way the editor's kit does, through cairo.
class CDecoded
{
public:
    explicit CDecoded(const char* name)
    {
        const CResourceBytes bytes = findPngResource(name);
        if (!bytes.data)
            return;
        CReader reader{bytes.data, bytes.size};
        surface = cairo_image_surface_create_from_png_stream(&CDecoded::read, &reader);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(surface);
            surface = nullptr;
        }
    }
    ~CDecoded() { cairo_surface_destroy(surface); }
    CDecoded(const CDecoded&) = delete;
    CDecoded& operator=(const CDecoded&) = delete;

    bool ok() const { return surface != nullptr; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    cairo_format_t format() const { return cairo_image_surface_get_format(surface); }

    struct CPixel
    {
        int r, g, b, a; // un-premultiplied
    };
    CPixel at(int x, int y) const
    {
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        std::uint32_t px;
        std::memcpy(&px, row + 4 * x, 4);
        const int a = format() == CAIRO_FORMAT_ARGB32 ? static_cast<int>(px >> 24) : 255;
        auto channel = [&](int shift)
        {
            const int c = static_cast<int>((px >> shift) & 0xffu);
            return a == 0 ? 0 : c * 255 / a;
        };
        return {channel(16), channel(8), channel(0), a};
    }

private:
    struct CReader
    {
        const unsigned char* data;
        std::size_t left;
    };
    static cairo_status_t read(void* closure, unsigned char* out, unsigned int length)
    {
        auto* reader = static_cast<CReader*>(closure);
        if (length > reader->left)
            return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, reader->data, length);
        reader->data += length;
        reader->left -= length;
        return CAIRO_STATUS_SUCCESS;
    }

    cairo_surface_t* surface = nullptr;
};

struct CBitmapCase
{
    const char* name;
    int width;
    int frames;
    int frameHeight;
    bool alpha;
};

// The sizes and frame layouts the editor's rectangles are built on.
const CBitmapCase kBitmaps[] = {
    {"ReverbBG.png", 985, 1, 504, false},
    {"ReverbCredits.png", 985, 1, 504, false},
    {"WorkshopCover.png", 984, 1, 138, true},
    {"MeterBack.png", 12, 1, 98, true},
    {"KnobWhiteGradLeft.png", 80, 50, 77, true},
    {"KnobWhiteGradRight.png", 80, 50, 77, true},
    {"KnobWhiteNoGradLeft.png", 66, 50, 64, true},
    {"KnobWhiteNoGradRight.png", 66, 50, 64, true},
    {"KnobWhiteTiny.png", 40, 50, 39, true},
    {"TinyRoundSwitch.png", 33, 2, 34, true},
    {"AnimCube.png", 90, 9, 66, true},
};

std::string withCase(const char* name, bool upper)
{
    std::string s = name;
    for (char& c : s)
        if (upper ? (c >= 'a' && c <= 'z') : (c >= 'A' && c <= 'Z'))
            c = static_cast<char>(upper ? c - 'a' + 'A' : c - 'A' + 'a');
    return s;
}

int sumDifference(const CDecoded::CPixel& p, const CDecoded::CPixel& q)
{
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
}
} // namespace

TEST(EmbeddedBitmaps, EachDecodesToItsSizeFormatAndFrameLayout)
{
    for (const CBitmapCase& c : kBitmaps)
    {
        SCOPED_TRACE(c.name);
        CDecoded png(c.name);
        ASSERT_TRUE(png.ok());
        EXPECT_EQ(png.width(), c.width);
        EXPECT_EQ(png.height(), c.frames * c.frameHeight);
        EXPECT_EQ(png.format(), c.alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24);
    }
}

TEST(EmbeddedBitmaps, LookupIgnoresCaseAndRejectsUnknownNames)
{
    for (const CBitmapCase& c : kBitmaps)
    {
        SCOPED_TRACE(c.name);
        const CResourceBytes exact = findPngResource(c.name);
        ASSERT_NE(exact.data, nullptr);
        for (bool upper : {false, true})
        {
            const CResourceBytes folded = findPngResource(withCase(c.name, upper).c_str());
            EXPECT_EQ(folded.data, exact.data);
            EXPECT_EQ(folded.size, exact.size);
        }
    }
    for (const char* name : {"", "Missing.png", "ReverbBG", "ReverbBG.png.bak", "ReverbBG.pn"})
    {
        SCOPED_TRACE(name);
        const CResourceBytes none = findPngResource(name);
        EXPECT_EQ(none.data, nullptr);
        EXPECT_EQ(none.size, 0u);
    }
    EXPECT_EQ(findPngResource(nullptr).data, nullptr);
}

// The pointer sweeps from lower left (frame 0) to lower right (frame 49); the top frame must not
// already show the maximum, or every knob would read backwards.
TEST(EmbeddedBitmaps, KnobPointerMovesFromLowerLeftToLowerRight)
{
    const struct
    {
        const char* name;
        int width, frameHeight;
        double centreY, tipRadius;
    } strips[] = {
        {"KnobWhiteGradLeft.png", 80, 77, 45, 11},   {"KnobWhiteGradRight.png", 80, 77, 45, 11},
        {"KnobWhiteNoGradLeft.png", 66, 64, 32, 14}, {"KnobWhiteNoGradRight.png", 66, 64, 32, 14},
        {"KnobWhiteTiny.png", 40, 39, 19.5, 5.5},
    };
    for (const auto& s : strips)
    {
        SCOPED_TRACE(s.name);
        CDecoded png(s.name);
        ASSERT_TRUE(png.ok());
        const double cx = s.width / 2.0;
        const int d = static_cast<int>(s.tipRadius * 0.7071 + 0.5);
        const int lowerLeftX = static_cast<int>(cx) - d;
        const int lowerRightX = static_cast<int>(cx) + d;
        const int y = static_cast<int>(s.centreY) + d;
        const int last = 49 * s.frameHeight;
        // A dark pointer over the white cap: at lower left in the top frame only, at lower right
        // in the bottom frame only.
        const auto minLeft = png.at(lowerLeftX, y);
        const auto minRight = png.at(lowerRightX, y);
        const auto maxLeft = png.at(lowerLeftX, last + y);
        const auto maxRight = png.at(lowerRightX, last + y);
        EXPECT_LT(minLeft.g, 120);
        EXPECT_GT(minRight.g, 160);
        EXPECT_GT(maxLeft.g, 160);
        EXPECT_LT(maxRight.g, 120);
        EXPECT_GT(sumDifference(minLeft, maxLeft), 150);
    }
}

TEST(EmbeddedBitmaps, MeterBarIsGreenAtTheBottomAndRedAtTheTop)
{
    CDecoded png("MeterBack.png");
    ASSERT_TRUE(png.ok());
    for (int y : {97, 90, 60})
    {
        const auto p = png.at(6, y);
        EXPECT_GT(p.g, p.r + 40) << "row " << y;
        EXPECT_EQ(p.a, 255) << "row " << y;
    }
    for (int y : {0, 3})
    {
        const auto p = png.at(6, y);
        EXPECT_GT(p.r, p.g + 80) << "row " << y;
        EXPECT_EQ(p.a, 255) << "row " << y;
    }
}

// Off above, on below: the lit frame is the brighter one.
TEST(EmbeddedBitmaps, SwitchLowerFrameIsTheLitOne)
{
    CDecoded png("TinyRoundSwitch.png");
    ASSERT_TRUE(png.ok());
    const auto off = png.at(13, 12);
    const auto on = png.at(13, 34 + 12);
    EXPECT_GT(on.r + on.g, off.r + off.g + 100);
}

// Knob, switch and cube frames lie over the panel: their corners must let it show through.
TEST(EmbeddedBitmaps, FramedArtIsTransparentAroundItsShape)
{
    const struct
    {
        const char* name;
        int frameHeight;
        int frames;
    } strips[] = {
        {"KnobWhiteGradLeft.png", 77, 50}, {"KnobWhiteNoGradRight.png", 64, 50},
        {"KnobWhiteTiny.png", 39, 50},     {"TinyRoundSwitch.png", 34, 2},
        {"AnimCube.png", 66, 9},
    };
    for (const auto& s : strips)
    {
        SCOPED_TRACE(s.name);
        CDecoded png(s.name);
        ASSERT_TRUE(png.ok());
        for (int f = 0; f < s.frames; ++f)
        {
            EXPECT_EQ(png.at(0, f * s.frameHeight).a, 0) << "frame " << f;
            EXPECT_EQ(png.at(png.width() - 1, f * s.frameHeight + s.frameHeight - 1).a, 0)
                << "frame " << f;
        }
    }
}

// The room picture grows from XXS (top frame) to XTREM (bottom frame): the lit box covers
// more of the frame in every next one.
TEST(EmbeddedBitmaps, RoomCubeGrowsFrameByFrame)
{
    CDecoded png("AnimCube.png");
    ASSERT_TRUE(png.ok());
    int previous = -1;
    for (int f = 0; f < 9; ++f)
    {
        int covered = 0;
        for (int y = 0; y < 50; ++y) // above the size name
            for (int x = 0; x < 90; ++x)
                if (png.at(x, f * 66 + y).a > 200)
                    ++covered;
        EXPECT_GT(covered, previous) << "frame " << f;
        previous = covered;
    }
}

// The editor writes black text on the preset field, the Sync menu, the mix value and the
// version label, and
// white text in the value fields: the panel must be light under the first and dark under the
// second, at the rectangles where the editor puts them.
TEST(EmbeddedBitmaps, PanelIsLightUnderDarkTextAndDarkUnderLightText)
{
    const struct
    {
        const char* name;
        int x, y;
        bool light;
    } probes[] = {
        {"ReverbBG.png", 58, 84, true},       // preset label, left end
        {"ReverbBG.png", 937, 349, true},     // Sync menu
        {"ReverbBG.png", 470, 156, true},     // DryWet value field, left end
        {"ReverbBG.png", 522, 156, true},     // DryWet value field, right end
        {"ReverbBG.png", 600, 17, true},      // version label, right end
        {"ReverbBG.png", 60, 260, false},     // LO CUT value field
        {"ReverbBG.png", 868, 359, false},    // PRE-DELAY value field
        {"ReverbBG.png", 293, 139, false},    // IN value field
        {"ReverbBG.png", 693, 139, false},    // OUT value field
        {"ReverbBG.png", 510, 400, true},     // spectrum window, under the red, blue and black
        {"ReverbCredits.png", 600, 17, true}, // version label on the credits page
    };
    for (const auto& p : probes)
    {
        SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(p.x) + "," +
                     std::to_string(p.y));
        CDecoded png(p.name);
        ASSERT_TRUE(png.ok());
        const auto px = png.at(p.x, p.y);
        const int luminance = (px.r * 3 + px.g * 6 + px.b) / 10;
        if (p.light)
            EXPECT_GT(luminance, 170);
        else
            EXPECT_LT(luminance, 50);
    }
}
