// dusksignal: writes the dry test signals that the demo and the benchmark feed a reverb.
//
//   dusksignal demo OUT.wav    drum-like hits, then a sine sweep (about 7 s, 44100 Hz)
//   dusksignal burst OUT.wav   10 s of white noise at -12 dBFS (44100 Hz)
//
// Stereo 32-bit float WAV through libsndfile. Deterministic: the same bytes on every run.
// Exit status: 0 done, 1 failure (message on stderr), 2 bad command line.

#include "tools/AudioFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

// A small linear congruential generator: the signal must not depend on the C library's rand.
class CNoise
{
public:
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<int32_t>(state)) / 2147483648.0f;
    }

private:
    uint32_t state = 12345u;
};

void addKick(CStereoBuffer& out, std::size_t start, float level)
{
    // A falling sine with a fast decay: 150 Hz down toward 50 Hz over 0.25 s.
    const std::size_t length = static_cast<std::size_t>(0.25 * kRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < length && start + i < out.frames(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        phase += 2.0 * kPi * (50.0 + 100.0 * std::exp(-t * 30.0)) / kRate;
        const float s = level * static_cast<float>(std::sin(phase) * std::exp(-t * 14.0));
        out.left[start + i] += s;
        out.right[start + i] += s;
    }
}

void addSnare(CStereoBuffer& out, std::size_t start, float level, CNoise& noise)
{
    // Noise with a fast decay and a short 200 Hz body, a little wider on the right.
    const std::size_t length = static_cast<std::size_t>(0.18 * kRate);
    for (std::size_t i = 0; i < length && start + i < out.frames(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const float env = static_cast<float>(std::exp(-t * 25.0));
        const float body =
            static_cast<float>(std::sin(2.0 * kPi * 200.0 * t) * std::exp(-t * 40.0));
        out.left[start + i] += level * (0.7f * noise.next() * env + 0.4f * body);
        out.right[start + i] += level * (0.7f * noise.next() * env + 0.4f * body);
    }
}

void addHat(CStereoBuffer& out, std::size_t start, float level, CNoise& noise)
{
    // Very short noise, high-passed by a first difference.
    const std::size_t length = static_cast<std::size_t>(0.04 * kRate);
    float previous = 0.0f;
    for (std::size_t i = 0; i < length && start + i < out.frames(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const float n = noise.next();
        const float s = level * (n - previous) * static_cast<float>(std::exp(-t * 120.0));
        previous = n;
        out.left[start + i] += 0.8f * s;
        out.right[start + i] += s;
    }
}

CStereoBuffer makeDemo()
{
    CStereoBuffer out;
    out.sampleRate = kRate;
    out.resize(static_cast<std::size_t>(7.0 * kRate));
    CNoise noise;

    // Two bars of a plain beat at 120 BPM (an eighth note is 0.25 s), then room to ring.
    const auto at = [](double seconds) { return static_cast<std::size_t>(seconds * kRate); };
    for (int eighth = 0; eighth < 16; ++eighth)
    {
        const double t = 0.1 + 0.25 * eighth;
        if (eighth % 4 == 0 || eighth == 7)
            addKick(out, at(t), 0.6f);
        if (eighth % 4 == 2)
            addSnare(out, at(t), 0.5f, noise);
        addHat(out, at(t), 0.2f, noise);
    }

    // A logarithmic sine sweep from 100 Hz to 8 kHz over 2 s, with short fades.
    const double sweepStart = 4.6;
    const double sweepLength = 2.0;
    const double f0 = 100.0;
    const double f1 = 8000.0;
    const double k = std::log(f1 / f0);
    const std::size_t first = at(sweepStart);
    const std::size_t count = at(sweepLength);
    for (std::size_t i = 0; i < count && first + i < out.frames(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double phase =
            2.0 * kPi * f0 * sweepLength / k * (std::exp(t / sweepLength * k) - 1.0);
        const double fade = std::min(1.0, std::min(t, sweepLength - t) / 0.02);
        const float s = 0.3f * static_cast<float>(std::sin(phase) * fade);
        out.left[first + i] += s;
        out.right[first + i] += s;
    }
    return out;
}

CStereoBuffer makeBurst()
{
    CStereoBuffer out;
    out.sampleRate = kRate;
    out.resize(static_cast<std::size_t>(10.0 * kRate));
    CNoise noise;
    for (std::size_t i = 0; i < out.frames(); ++i)
    {
        out.left[i] = 0.25f * noise.next();
        out.right[i] = 0.25f * noise.next();
    }
    return out;
}

int usage()
{
    std::fprintf(stderr, "usage: dusksignal demo OUT.wav\n       dusksignal burst OUT.wav\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return usage();
    const std::string kind = argv[1];
    CStereoBuffer signal;
    if (kind == "demo")
        signal = makeDemo();
    else if (kind == "burst")
        signal = makeBurst();
    else
        return usage();

    std::string error;
    if (!writeAudioFile(argv[2], signal, error))
    {
        std::fprintf(stderr, "dusksignal: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
