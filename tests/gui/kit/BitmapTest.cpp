#include "KitTestSupport.h"

#include "platform/gui/CAnimKnob.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CMovieBitmap.h"
#include "platform/gui/COffscreenContext.h"
#include "platform/gui/COnOffButton.h"
#include "platform/gui/CPngLookup.h"
#include "platform/gui/CVuMeter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Bitmap, MissingOrUndecodableSourcesGiveAnEmptyBitmap)
{
    const unsigned char notPng[] = "definitely not a PNG file";
    std::vector<unsigned char> truncated = makePng(8, 8, [](int, int) { return kRedCColor; });
    truncated.resize(truncated.size() / 2);

    CBitmap* bitmaps[] = {new CBitmap("NoSuchBitmap.png"), new CBitmap(nullptr),
                          new CBitmap(notPng, sizeof(notPng)), new CBitmap(nullptr, 0),
                          new CBitmap(truncated.data(), truncated.size())};
    for (CBitmap* bitmap : bitmaps)
    {
        EXPECT_EQ(bitmap->getWidth(), 0);
        EXPECT_EQ(bitmap->getHeight(), 0);
        EXPECT_FALSE(bitmap->isLoaded());
        bitmap->forget();
    }
}

TEST(Bitmap, GeneratedPngDecodesToItsSizeAndPixels)
{
    CBitmap* bitmap = makeBitmap(7, 13,
                                 [](int x, int y) {
                                     return y < 6 ? CColor(10, 200, 30, 255)
                                                  : CColor(static_cast<uint8_t>(x * 30), 0, 250);
                                 });
    EXPECT_EQ(bitmap->getWidth(), 7);
    EXPECT_EQ(bitmap->getHeight(), 13);

    COffscreenContext context(7, 13);
    bitmap->draw(&context, CRect(0, 0, 7, 13));
    EXPECT_COLOR_NEAR(context.getPixel(3, 2), CColor(10, 200, 30, 255));
    EXPECT_COLOR_NEAR(context.getPixel(4, 10), CColor(120, 0, 250, 255));
    bitmap->forget();
}

// Everything built on an empty bitmap still builds, draws and takes input: no frames, no
// extent, no division by zero.
TEST(Bitmap, ControlsOnAnEmptyBitmapDrawNothingAndStillWork)
{
    CBitmap* empty = new CBitmap("NoSuchBitmap.png");
    CTestEditor editor;
    CFrame* frame = new CFrame(CRect(0, 0, 200, 100), nullptr, &editor);
    CListenerLog log;
    auto* page = new CViewContainer(CRect(0, 0, 200, 100), empty);
    auto* knob = new CAnimKnob(CRect(10, 10, 50, 50), &log, 7, 1000, 77, empty);
    auto* movie = new CMovieBitmap(CRect(60, 10, 100, 50), &log, 8, 9, 66, empty);
    auto* meter = new CVuMeter(CRect(110, 10, 122, 60), empty, nullptr, 98);
    auto* button = new COnOffButton(CRect(130, 10, 160, 40), &log, 9, empty);
    page->addView(knob);
    page->addView(movie);
    page->addView(meter);
    page->addView(button);
    frame->addView(page);
    EXPECT_EQ(knob->getNumSubPixmaps(), 0);
    EXPECT_EQ(knob->getFrameIndex(), 0);

    knob->setValue(0.7f);
    movie->setValue(0.5f);
    meter->setValue(1.f);
    frame->renderOffscreen();
    // Without a background bitmap the page would be black; with an empty one nothing at all
    // is drawn over the frame's own black.
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(30, 30), kBlackCColor);

    frame->onPlatformEvent(mouseDown(30, 30));
    frame->onPlatformEvent(mouseMove(30, 10));
    frame->onPlatformEvent(mouseUp(30, 10));
    click(frame, 140, 20);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.8f);
    EXPECT_EQ(button->getValue(), 1.f);
    frame->forget();
    EXPECT_EQ(empty->getNbReference(), 1);
    empty->forget();
}

// The kit's own two PNGs, made once and kept for the whole program as the lookup's contract
// asks: a 7 x 13 swatch, green above and blue below, and a strip of three 4 x 5 frames. The
// strip's first half stands in for a PNG whose header is whole but whose pixels are cut off.
namespace
{
CPngBytes testPng(const char* name)
{
    static const std::vector<unsigned char> swatch =
        makePng(7, 13, [](int, int y) { return y < 6 ? CColor(10, 200, 30, 255) : kBlueCColor; });
    static const std::vector<unsigned char> strip =
        makePng(4, 15, [](int, int y) { return stripColor(y / 5); });
    const std::string wanted = name;
    if (wanted == "Swatch.png")
        return {swatch.data(), swatch.size()};
    if (wanted == "Strip.png")
        return {strip.data(), strip.size()};
    if (wanted == "CutOff.png")
        return {strip.data(), strip.size() / 2};
    return {};
}
} // namespace

// A bitmap made by name shows what the installed lookup gives for that name; a name it does
// not know, or no lookup at all, gives an empty bitmap.
TEST(Bitmap, NamedBitmapsComeFromTheInstalledLookup)
{
    setPngLookup(&testPng);
    CBitmap* swatch = new CBitmap("Swatch.png");
    EXPECT_EQ(swatch->getWidth(), 7);
    EXPECT_EQ(swatch->getHeight(), 13);
    COffscreenContext context(7, 13);
    swatch->draw(&context, CRect(0, 0, 7, 13));
    EXPECT_COLOR_NEAR(context.getPixel(3, 2), CColor(10, 200, 30, 255));
    EXPECT_COLOR_NEAR(context.getPixel(3, 10), kBlueCColor);
    swatch->forget();

    CBitmap* strip = new CBitmap("Strip.png");
    auto* knob = new CAnimKnob(CRect(0, 0, 4, 5), nullptr, 1, 1000, 5, strip);
    EXPECT_EQ(knob->getNumSubPixmaps(), 3);
    knob->forget();
    strip->forget();

    for (const char* unknown : {"swatch.png", "Other.png", ""})
    {
        CBitmap* bitmap = new CBitmap(unknown);
        EXPECT_FALSE(bitmap->isLoaded()) << unknown;
        EXPECT_EQ(bitmap->getWidth(), 0) << unknown;
        bitmap->forget();
    }

    // The size comes from the header; pixels that do not decode draw nothing.
    CBitmap* cutOff = new CBitmap("CutOff.png");
    EXPECT_EQ(cutOff->getWidth(), 4);
    EXPECT_EQ(cutOff->getHeight(), 15);
    EXPECT_EQ(cutOff->getSurface(), nullptr);
    cutOff->forget();

    setPngLookup(nullptr);
    CBitmap* without = new CBitmap("Swatch.png");
    EXPECT_FALSE(without->isLoaded());
    EXPECT_EQ(without->getHeight(), 0);
    without->forget();
}

// Bitmaps of one name, made one after the other (as every editor window makes its own), draw
// the same decoded pixels through surfaces of their own: the image is decoded once.
TEST(Bitmap, BitmapsOfOneNameShareTheirDecodedPixels)
{
    setPngLookup(&testPng);
    CBitmap* first = new CBitmap("Swatch.png");
    ASSERT_NE(first->getSurface(), nullptr);
    const unsigned char* pixels = cairo_image_surface_get_data(first->getSurface());
    first->forget();
    CBitmap* second = new CBitmap("Swatch.png");
    CBitmap* third = new CBitmap("Swatch.png");
    ASSERT_NE(second->getSurface(), nullptr);
    EXPECT_NE(second->getSurface(), third->getSurface());
    EXPECT_EQ(cairo_image_surface_get_data(second->getSurface()), pixels);
    EXPECT_EQ(cairo_image_surface_get_data(third->getSurface()), pixels);
    COffscreenContext context(7, 13);
    third->draw(&context, CRect(0, 0, 7, 13));
    EXPECT_COLOR_NEAR(context.getPixel(1, 12), kBlueCColor);
    second->forget();
    third->forget();
    setPngLookup(nullptr);
}
