#pragma once

#include <cstdint>

// 1024-point real FFT behind the spectrum displays, and its conversion of the lowest 512 bins
// into display levels: a decibel value, shifted and scaled into the range given at construction.
// Plain single-precision radix-2 passes, no window, no scaling. Not part of the audio path: each
// spectrum view owns one and uses it on the editor's thread only.
class CRealFFT
{
public:
    static constexpr int32_t kPoints = 1024;
    static constexpr int32_t kBins = kPoints / 2;

    // Editor thread; allocates its tables and buffers. `rangeDb` is the span of decibels the
    // display shows (140 for the spectrum view). If an allocation fails, `isAllocated` answers
    // false and every level is the display's floor.
    explicit CRealFFT(double rangeDb);
    ~CRealFFT();
    CRealFFT(const CRealFFT&) = delete;
    CRealFFT& operator=(const CRealFFT&) = delete;

    bool isAllocated() const { return spectrum != nullptr; }

    // Editor thread; allocates nothing. out[k] = Re X[k] for k = 0..512 and out[512 + k] = -Im X[k]
    // for k = 1..511, where X is the plain DFT of the 1024 samples of `in`. Overwrites scratch.
    void forward(float* out, const float* in);

    // Editor thread; allocates nothing. Writes the 512 display levels of the 1024 samples of
    // `timeIn` to `dbOut`; `timeIn` is left as it was.
    void getSpectrumDb(float* dbOut, const float* timeIn);

    int32_t* bitReverse = nullptr; // entry i is i with its 10 bits reversed
    float* cosTable = nullptr;     // cos(i pi / 2^p) for passes p = 3..9, blocks from h - 4
    float sqrtHalf = 0.0f;
    int32_t length = 0;       // points of the transform
    int32_t bits = 0;         // radix-2 stages
    float* scratch = nullptr; // the second buffer the passes alternate with
    float dbOffset = 0.0f;
    float dbScale = 0.0f;
    float* spectrum = nullptr; // transform output, input of the level computation
    int32_t frameSize = 0;     // block length
    int32_t bins = 0;          // number of levels

private:
    void buildCosTable();
    void firstPasses(float* out, const float* in) const;
    static void pass(float* o, const float* s, const float* cosBlock, int32_t n);
    float level(float magnitude) const;
};
