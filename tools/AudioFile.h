#pragma once

// Audio files through libsndfile: whatever it reads (WAV in 16/24-bit PCM or float, FLAC,
// ...) in, mono or stereo; 32-bit float WAV or 24-bit FLAC out.

#include "tools/CStereoBuffer.h"

#include <string>

// Reads the whole file: a mono file feeds both channels. False with error set when the file
// cannot be read or holds no channel or more than two.
bool readAudioFile(const std::string& path, CStereoBuffer& buffer, std::string& error);

// The format an output file gets from its name: ".wav" a 32-bit float WAV, ".flac" a 24-bit
// FLAC (either in any letter case). False with error set for any other name.
bool outputFormatFromName(const std::string& path, int& format, std::string& error);

// Writes a stereo 32-bit float WAV at the buffer's rate.
bool writeAudioFile(const std::string& path, const CStereoBuffer& buffer, std::string& error);

// Writes in any libsndfile format (an SF_FORMAT_* major | subtype value) with 1 channel (the
// left one) or 2. The samples go into a temporary file beside `path`, which is renamed to
// `path` only once the whole file is on disk: a failed write (disk full, a folder that went)
// leaves no file at `path` and removes the temporary one. An existing `path` that is not a
// regular file (a device, a folder) is refused.
bool writeAudioFile(const std::string& path, const CStereoBuffer& buffer, int channels, int format,
                    std::string& error);

// The folder `path` would be written into: its part before the last '/', "." without one.
std::string folderOf(const std::string& path);
