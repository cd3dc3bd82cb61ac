#include "dsp/CRealFFT.h"

#include "tests/support/AllocationHook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kN = CRealFFT::kPoints;
constexpr float kFloor = -0.068593323f; // level of m = 0 over a 140 dB range

std::vector<float> transform(CRealFFT& fft, const std::vector<float>& in)
{
    std::vector<float> out(kN);
    fft.forward(out.data(), in.data());
    return out;
}

std::vector<float> levels(CRealFFT& fft, const std::vector<float>& in)
{
    std::vector<float> out(CRealFFT::kBins);
    fft.getSpectrumDb(out.data(), in.data());
    return out;
}

std::vector<float> tone(int k, bool sine)
{
    std::vector<float> x(kN);
    for (int t = 0; t < kN; ++t)
    {
        const double a = 2.0 * M_PI * double(k) * double(t) / kN;
        x[t] = float(sine ? std::sin(a) : std::cos(a));
    }
    return x;
}
} // namespace

TEST(CRealFFT, TablesAndScales)
{
    CRealFFT fft(140.0);
    ASSERT_TRUE(fft.isAllocated());
    EXPECT_EQ(fft.length, 1024);
    EXPECT_EQ(fft.frameSize, 1024);
    EXPECT_EQ(fft.bins, 512);
    EXPECT_EQ(fft.bits, 10);
    EXPECT_EQ(fft.sqrtHalf, 0.70710677f);
    EXPECT_EQ(fft.dbScale, 0.014285714f);
    EXPECT_EQ(fft.dbOffset, 21.835197f);
    for (int i = 0; i < kN; ++i)
    {
        int reversed = 0;
        for (int b = 0; b < 10; ++b)
            reversed |= ((i >> b) & 1) << (9 - b);
        ASSERT_EQ(fft.bitReverse[i], reversed) << i;
    }
    for (int p = 3; p <= 9; ++p)
    {
        const int h = 1 << (p - 1);
        for (int i = 0; i < h; ++i)
            ASSERT_NEAR(fft.cosTable[h - 4 + i], std::cos(i * M_PI / (1 << p)), 1e-7) << p;
    }
}

TEST(CRealFFT, MatchesANaiveDft)
{
    CRealFFT fft(140.0);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (int trial = 0; trial < 3; ++trial)
    {
        std::vector<float> x(kN);
        for (float& v : x)
            v = dist(rng);
        const std::vector<float> out = transform(fft, x);
        for (int k = 0; k <= 512; ++k)
        {
            double re = 0.0;
            double im = 0.0; // the sine sum, -Im X[k]
            for (int t = 0; t < kN; ++t)
            {
                const double a = 2.0 * M_PI * double((int64_t(k) * t) % kN) / kN;
                re += x[t] * std::cos(a);
                im += x[t] * std::sin(a);
            }
            ASSERT_NEAR(out[k], re, 2e-4) << "real part of bin " << k;
            if (k >= 1 && k <= 511)
            {
                ASSERT_NEAR(out[512 + k], im, 2e-4) << "sine part of bin " << k;
            }
        }
    }
}

TEST(CRealFFT, SilenceSitsOnTheFloorInEveryBin)
{
    CRealFFT fft(140.0);
    for (float level : levels(fft, std::vector<float>(kN, 0.0f)))
        ASSERT_EQ(level, kFloor);
}

TEST(CRealFFT, AlternatingSignalIsOnlyTheNyquistBinWhichIsNotShown)
{
    CRealFFT fft(140.0);
    std::vector<float> x(kN);
    for (int t = 0; t < kN; ++t)
        x[t] = t % 2 ? -1.0f : 1.0f;
    const std::vector<float> out = transform(fft, x);
    for (int k = 0; k < kN; ++k)
        ASSERT_EQ(out[k], k == 512 ? 1024.0f : 0.0f) << k;
    for (float level : levels(fft, x))
        ASSERT_EQ(level, kFloor);
}

TEST(CRealFFT, ConstantBlockIsOnlyBinZero)
{
    struct Case
    {
        float value;
        float level0;
        float tolerance;
    };
    // m = 1024 |c|. The level of m = 10 is known to seven digits only.
    const Case cases[] = {{1.0f, 0.69100624f, 0.0f},
                          {0.5f, 0.6895648f, 0.0f},
                          {1.0f / 1024.0f, 0.3119314f, 0.0f},
                          {-10.0f / 1024.0f, 0.5784842f, 6e-8f}};
    CRealFFT fft(140.0);
    for (const Case& c : cases)
    {
        const std::vector<float> x(kN, c.value);
        const std::vector<float> out = transform(fft, x);
        EXPECT_EQ(out[0], 1024.0f * c.value);
        for (int k = 1; k < kN; ++k)
            ASSERT_EQ(out[k], 0.0f) << k;
        const std::vector<float> db = levels(fft, x);
        EXPECT_NEAR(db[0], c.level0, c.tolerance) << c.value;
        for (int k = 1; k < CRealFFT::kBins; ++k)
            ASSERT_EQ(db[k], kFloor) << k;
    }
}

TEST(CRealFFT, WholeCycleToneLandsInItsBin)
{
    CRealFFT fft(140.0);
    for (int k : {1, 5, 100, 257, 511})
    {
        for (bool sine : {false, true})
        {
            const std::vector<float> x = tone(k, sine);
            const std::vector<float> out = transform(fft, x);
            const int bin = sine ? 512 + k : k;
            EXPECT_NEAR(out[bin], 512.0f, 1e-3f) << k << (sine ? " sine" : " cosine");
            for (int j = 1; j < kN; ++j)
            {
                if (j != bin)
                {
                    ASSERT_NEAR(out[j], 0.0f, 1e-3f) << k << " at " << j;
                }
            }
            // m = 512 to rounding gives the level of 512 to a unit in the last place.
            const std::vector<float> db = levels(fft, x);
            EXPECT_NEAR(db[k], 0.6895648f, 6e-8f) << k;
            EXPECT_LT(db[(k + 7) % 512], 0.0f) << k;
        }
    }
}

TEST(CRealFFT, LevelsStayInsideTheDisplayRangeAndInputIsUntouched)
{
    CRealFFT fft(140.0);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> dist(-1e6f, 1e6f);
    std::vector<float> x(kN);
    for (float& v : x)
        v = dist(rng);
    const std::vector<float> copy = x;
    for (float level : levels(fft, x))
    {
        ASSERT_GE(level, kFloor);
        ASSERT_LE(level, 0.6924561f);
    }
    EXPECT_EQ(x, copy);
}

TEST(CRealFFT, FailedAllocationShowsTheFloor)
{
    for (int succeed = 0; succeed < 4; ++succeed)
    {
        std::unique_ptr<CRealFFT> fft;
        {
            CFailingAllocation failing(succeed);
            fft = std::make_unique<CRealFFT>(140.0);
        }
        EXPECT_FALSE(fft->isAllocated()) << succeed;
        EXPECT_EQ(fft->bitReverse, nullptr);
        EXPECT_EQ(fft->scratch, nullptr);
        const std::vector<float> db = levels(*fft, std::vector<float>(kN, 1.0f));
        for (float level : db)
            ASSERT_EQ(level, kFloor);
    }
}
