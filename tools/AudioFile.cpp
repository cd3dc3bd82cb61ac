#include "tools/AudioFile.h"

#include <sndfile.h>

#include <cmath>
#include <vector>

bool readAudioFile(const std::string& path, CStereoBuffer& buffer, std::string& error)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
    {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1)
    {
        sf_close(file);
        error = path + ": no audio channel";
        return false;
    }
    const auto channels = static_cast<std::size_t>(info.channels);
    buffer.sampleRate = info.samplerate;
    buffer.left.clear();
    buffer.right.clear();

    // In chunks: a file's frame count may be unknown or wrong (a truncated file).
    constexpr sf_count_t kChunkFrames = 65536;
    std::vector<float> interleaved(static_cast<std::size_t>(kChunkFrames) * channels);
    for (;;)
    {
        const sf_count_t got = sf_readf_float(file, interleaved.data(), kChunkFrames);
        if (got <= 0)
        {
            break;
        }
        for (sf_count_t i = 0; i < got; ++i)
        {
            const float* frame = &interleaved[static_cast<std::size_t>(i) * channels];
            buffer.left.push_back(frame[0]);
            buffer.right.push_back(channels > 1 ? frame[1] : frame[0]);
        }
    }
    const int status = sf_error(file);
    sf_close(file);
    if (status != SF_ERR_NO_ERROR)
    {
        error = path + ": " + sf_error_number(status);
        return false;
    }
    return true;
}

bool writeAudioFile(const std::string& path, const CStereoBuffer& buffer, std::string& error)
{
    return writeAudioFile(path, buffer, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, error);
}

bool writeAudioFile(const std::string& path, const CStereoBuffer& buffer, int channels, int format,
                    std::string& error)
{
    SF_INFO info{};
    info.samplerate = static_cast<int>(std::lround(buffer.sampleRate));
    info.channels = channels == 1 ? 1 : 2;
    info.format = format;
    if (!sf_format_check(&info))
    {
        error = path + ": format not supported";
        return false;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
    {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    // Samples beyond full scale clip in integer formats instead of wrapping round.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const std::size_t frames = buffer.frames();
    const auto stride = static_cast<std::size_t>(info.channels);
    std::vector<float> interleaved(frames * stride);
    for (std::size_t i = 0; i < frames; ++i)
    {
        interleaved[i * stride] = buffer.left[i];
        if (stride == 2)
        {
            interleaved[i * stride + 1] = buffer.right[i];
        }
    }
    const sf_count_t written =
        sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(frames));
    const bool complete = written == static_cast<sf_count_t>(frames);
    if (!complete)
    {
        error = path + ": " + sf_strerror(file);
    }
    if (sf_close(file) != 0 && complete)
    {
        error = path + ": cannot finish the file";
        return false;
    }
    return complete;
}
