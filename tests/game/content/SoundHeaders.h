#pragma once
// Just enough of WAV and MP3 to tell a real sound file from a broken one:
// the headers, the length in seconds and, for WAV, how loud it gets.
#include <cstdint>
#include <string>
#include <vector>

namespace content_check {

struct SoundInfo {
    bool ok = false;
    /// Why the file is not a usable sound (when not ok).
    std::string error;
    double seconds = 0;
    int sampleRate = 0;
    int channels = 0;
    /// WAV only: the largest sample magnitude, 0..32768 (16-bit scale).
    int peak = 0;
};

/// A RIFF/WAVE file of 16-bit PCM: the "fmt " and "data" chunks, the data
/// wholly inside the file.
SoundInfo readWav(const std::vector<unsigned char>& bytes);

/// An MPEG audio layer III stream, after an optional ID3v2 tag and before an
/// optional ID3v1 tag: frame after frame, every header valid and of the first
/// frame's sample rate, the frames filling the file.
SoundInfo readMp3(const std::vector<unsigned char>& bytes);

}  // namespace content_check
