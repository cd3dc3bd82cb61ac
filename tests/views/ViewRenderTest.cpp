// Draws each view with cairo in an offscreen frame, as the editor's window would show it over
// its page, and checks a few pixels that must be painted and a few that must stay untouched.
// The pictures are saved beside the test binary to be looked at.
#include "editor/CFFTGraph.h"
#include "editor/CReverbCurve.h"

#include "platform/gui/CFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
const CColor kBackground(128, 128, 128, 255);

struct RenderFixture : ::testing::Test
{
    RenderFixture() : frame(new CFrame(CRect(0, 0, 985, 504), nullptr, nullptr))
    {
        frame->setBackgroundColor(kBackground);
    }
    ~RenderFixture() override { frame->forget(); }

    void render(const char* name)
    {
        frame->renderOffscreen();
        const std::string path = std::string(DUSKMERE_VIEWS_OUTPUT_DIR) + "/" + name;
        EXPECT_TRUE(frame->saveOffscreenPng(path.c_str())) << path;
    }
    CColor pixel(int x, int y) const { return frame->getOffscreenPixel(x, y); }

    CFrame* frame;
};

bool near(const CColor& c, int r, int g, int b, int tolerance = 6)
{
    return std::abs(c.red - r) <= tolerance && std::abs(c.green - g) <= tolerance &&
           std::abs(c.blue - b) <= tolerance;
}

::testing::AssertionResult untouched(const CColor& c)
{
    if (c == kBackground)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "painted: " << int(c.red) << ", " << int(c.green)
                                         << ", " << int(c.blue) << ", " << int(c.alpha);
}

TEST_F(RenderFixture, ReverbCurve)
{
    CReverbCurve* curve = new CReverbCurve(CRect(348, 34, 640, 144), nullptr, -1, nullptr);
    curve->setTransparency(true);
    // Left taps every 40 ms from 0, right taps every 40 ms from 10 ms; gains fall by 0.8 a tap.
    const double left[kCurveTaps] = {0.0, 0.04, 0.04, 0.04, 0.04, 0.04};
    const double right[kCurveTaps] = {0.01, 0.04, 0.04, 0.04, 0.04, 0.04};
    const float settings[kCurveTaps] = {1, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f};
    curve->setEarlyTaps(left, right, 1.0f, 1.0f, settings);
    curve->setTail(curveTailStartFromKnob(0.5f), 1.0f);
    frame->addView(curve);
    render("reverb_curve.png");

    EXPECT_TRUE(near(pixel(350, 120), 0, 0, 0)) << "left tap 0 (black)";
    EXPECT_TRUE(near(pixel(354, 120), 70, 70, 70)) << "right tap 0 (grey)";
    EXPECT_TRUE(near(pixel(350, 76), 0, 0, 0)) << "left tap 0 near its top at 74.4";
    // Inside the triangle: the fill, white at 120 over the page.
    EXPECT_TRUE(near(pixel(552, 120), 188, 188, 188)) << "tail fill";

    EXPECT_TRUE(untouched(pixel(350, 70))) << "above tap 0";
    EXPECT_TRUE(untouched(pixel(362, 100))) << "between taps";
    EXPECT_TRUE(untouched(pixel(552, 80))) << "above the apex";
    EXPECT_TRUE(untouched(pixel(700, 140))) << "the triangle beyond the view's right edge";
    EXPECT_TRUE(untouched(pixel(345, 120))) << "left of the view";
    EXPECT_TRUE(untouched(pixel(500, 146))) << "below the view";
}

TEST_F(RenderFixture, SpectrumViews)
{
    // The early view shows a decaying exponential (a smooth low-pass spectrum, high at the left),
    // the late view over it an impulse (flat, level 0.3119 at y 459).
    const CRect rect(503, 395, 894, 490);
    CFFTGraph* early = new CFFTGraph(rect, nullptr, CColor(255, 0, 0, 255));
    CFFTGraph* late = new CFFTGraph(rect, nullptr, CColor(0, 0, 183, 255));
    std::vector<float> decay(CFFTGraph::kFftSize), impulse(CFFTGraph::kFftSize, 0.0f);
    for (int t = 0; t < CFFTGraph::kFftSize; ++t)
        decay[t] = static_cast<float>(std::pow(0.9, t));
    impulse[0] = 1.0f;
    early->setSamples(decay.data());
    late->setSamples(impulse.data());
    frame->addView(early);
    frame->addView(late);
    render("spectrum_views.png");

    const CColor redOnly = pixel(520, 450); // under the red curve (434 here), above the blue one
    EXPECT_GT(redOnly.red, redOnly.blue + 20);
    EXPECT_GT(redOnly.red, kBackground.red);
    const CColor both = pixel(700, 475); // under both
    EXPECT_GT(both.blue, both.green + 20);
    EXPECT_FALSE(untouched(both));
    EXPECT_LT(pixel(740, 408).green, kBackground.green - 20) << "grid row at 408";
    EXPECT_LT(pixel(724, 430).green, kBackground.green - 20) << "grid column at 1 kHz";

    EXPECT_TRUE(untouched(pixel(520, 415))) << "above both curves";
    EXPECT_TRUE(untouched(pixel(800, 445))) << "above the flat blue curve";
    EXPECT_TRUE(untouched(pixel(501, 470))) << "left of the view: the outline's edge is clipped";
    EXPECT_TRUE(untouched(pixel(600, 491))) << "below the view";
    EXPECT_TRUE(untouched(pixel(896, 470))) << "right of the view";
}
} // namespace
