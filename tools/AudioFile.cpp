#include "tools/AudioFile.h"

#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
std::string systemError(const std::string& path)
{
    return path + ": " + std::strerror(errno);
}

// Lower-case copy of the name's extension, "" without one.
std::string extensionOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string extension = path.substr(dot);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// Writes the frames through an open descriptor and finishes the file; false with error set.
bool writeFrames(int fd, const std::string& path, const CStereoBuffer& buffer, SF_INFO& info,
                 std::string& error)
{
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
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
            interleaved[i * stride + 1] = buffer.right[i];
    }
    const sf_count_t written =
        sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(frames));
    if (written != static_cast<sf_count_t>(frames))
    {
        error = path + ": " + sf_strerror(file);
        sf_close(file);
        return false;
    }
    // The header is completed on close; a write that the disk only refuses now fails here or
    // at the sync below.
    if (sf_close(file) != 0)
    {
        error = path + ": cannot finish the file";
        return false;
    }
    if (fsync(fd) != 0)
    {
        error = systemError(path);
        return false;
    }
    return true;
}
} // namespace

bool readAudioFile(const std::string& path, CStereoBuffer& buffer, std::string& error)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
    {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.channels > 2)
    {
        sf_close(file);
        error = path + ": " + std::to_string(info.channels) +
                " channels; only mono and stereo files can be played";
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

bool outputFormatFromName(const std::string& path, int& format, std::string& error)
{
    const std::string extension = extensionOf(path);
    if (extension == ".wav")
    {
        format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        return true;
    }
    if (extension == ".flac")
    {
        format = SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
        return true;
    }
    error = path + ": the output name must end in .wav (32-bit float) or .flac (24-bit)";
    return false;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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
    struct stat existing
    {
    };
    if (stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    {
        error = path + ": not a regular file";
        return false;
    }

    // A hidden name in the same folder, so the rename at the end stays on one file system.
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folderOf(path) + "/." + name + ".XXXXXX";
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
    {
        error = systemError(path);
        return false;
    }
    temporary = pattern.data();
    // mkstemp makes the file private; the result gets what a plain create would give it.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);

    bool done = writeFrames(fd, path, buffer, info, error);
    if (close(fd) != 0 && done)
    {
        error = systemError(path);
        done = false;
    }
    if (done && std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = systemError(path);
        done = false;
    }
    if (!done)
        unlink(temporary.c_str());
    return done;
}
