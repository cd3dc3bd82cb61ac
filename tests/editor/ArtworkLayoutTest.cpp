// The bitmaps drawn at build time against the rectangles the editor builds its views on: each
// embedded PNG has the size the window's layout gives it, every knob's strip is as wide as the
// knob and holds its frames at the knob's height, and the pages, the cover, the LOCK switch and
// the room picture fill their places exactly.

#include "editor/BitmapLookup.h"
#include "editor/EditorLayout.h"
#include "resources/WindowLayout.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
struct CSize
{
    int width = -1;
    int height = -1;
};

// From the IHDR chunk, which follows the 8-byte signature: length, type, width, height.
CSize pngSize(const char* name)
{
    const CPngBytes png = findDuskmerePng(name);
    if (png.data == nullptr || png.size < 24)
        return {};
    auto be32 = [&](std::size_t at)
    {
        return int(uint32_t(png.data[at]) << 24 | uint32_t(png.data[at + 1]) << 16 |
                   uint32_t(png.data[at + 2]) << 8 | uint32_t(png.data[at + 3]));
    };
    return {be32(16), be32(20)};
}
} // namespace

TEST(ArtworkLayout, EveryBitmapHasItsSizeInTheLayout)
{
    for (const layout::CBitmapInfo& bitmap : layout::kBitmaps)
    {
        SCOPED_TRACE(bitmap.name);
        const CSize size = pngSize(bitmap.name);
        EXPECT_EQ(size.width, bitmap.width);
        EXPECT_EQ(size.height, bitmap.height);
    }
}

TEST(ArtworkLayout, KnobStripsFitTheEditorsKnobs)
{
    for (const CKnobRow& row : knobTable)
    {
        SCOPED_TRACE(row.tag);
        const CStripInfo& strip = knobStrips[static_cast<int>(row.strip)];
        const CSize size = pngSize(strip.resource);
        EXPECT_EQ(row.knob.right - row.knob.left, size.width);
        EXPECT_EQ(row.knob.bottom - row.knob.top, strip.frameHeight);
        EXPECT_EQ(size.height, strip.frameHeight * layout::kKnobFrames);
    }
}

TEST(ArtworkLayout, PagesCoverSwitchAndRoomPictureFillTheirPlaces)
{
    const CSize background = pngSize(kBackgroundBitmap);
    EXPECT_EQ(background.width, layout::kWindowWidth);
    EXPECT_EQ(background.height, layout::kWindowHeight);
    const CSize credits = pngSize(kCreditsBitmap);
    EXPECT_EQ(credits.width, background.width);
    EXPECT_EQ(credits.height, background.height);
    // The cover reaches from the strip's top to the window's bottom (and one row beyond).
    const CSize cover = pngSize(kCoverBitmap);
    EXPECT_GE(layout::kStripTop + cover.height, background.height);
    EXPECT_LE(cover.width, background.width);
    // Two frames, off above on.
    const CSize lock = pngSize(kLockSwitchBitmap);
    EXPECT_EQ(lock.width, layout::kMixLock.width());
    EXPECT_EQ(lock.height, 2 * layout::kMixLock.height());
    // One frame per room size.
    const CSize room = pngSize(kRoomPictureBitmap);
    EXPECT_EQ(room.width, layout::kRoomPicture.width());
    EXPECT_EQ(room.height, layout::kRoomFrames * layout::kRoomPicture.height());
    // The meters stand inside the window.
    const CSize meter = pngSize(kMeterBitmap);
    for (int left : layout::kMeterLeft)
        EXPECT_LE(left + meter.width, background.width);
    EXPECT_LE(layout::kMeterTop + meter.height, background.height);
}
