#pragma once

// Audio files through libsndfile: whatever it reads (WAV in 16/24-bit PCM or float, FLAC,
// ...) in, 32-bit float WAV out.

#include "tools/CStereoBuffer.h"

#include <string>

// Reads the whole file: a mono file feeds both channels, a file of more channels gives its
// first two. False with error set when the file cannot be read or holds no channel.
bool readAudioFile(const std::string& path, CStereoBuffer& buffer, std::string& error);

// Writes a stereo 32-bit float WAV at the buffer's rate.
bool writeAudioFile(const std::string& path, const CStereoBuffer& buffer, std::string& error);

// Writes in any libsndfile format (an SF_FORMAT_* major | subtype value) with 1 channel (the
// left one) or 2.
bool writeAudioFile(const std::string& path, const CStereoBuffer& buffer, int channels, int format,
                    std::string& error);
