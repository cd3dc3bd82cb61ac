#pragma once

// Two channels of float samples at one rate: what the tool reads from a file, feeds to a
// plug-in and writes back.

#include <cstddef>
#include <vector>

struct CStereoBuffer
{
    std::vector<float> left;
    std::vector<float> right;
    double sampleRate = 44100.0;

    std::size_t frames() const { return left.size(); }
    void resize(std::size_t count)
    {
        left.assign(count, 0.0f);
        right.assign(count, 0.0f);
    }
};
