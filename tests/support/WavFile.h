/*
 * Loads a whole WAV file into memory, checks its header and turns the samples into floats that can
 * be measured for loudness. Read comes first; Rms and Peak work on what it stored and return 0
 * when there are no samples.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

/// A mono 16-bit PCM WAV file read back as samples in -1..1; `valid` is false when the header is not one.
struct WavFile {
    bool valid = false;
    int sampleRate = 0;
    std::vector<float> samples;

    static WavFile Read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        // A file that cannot be opened gives an empty string, which the size check below turns
        // into an invalid result.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        WavFile wav;
        const auto u32 = [&](std::size_t at) {
            uint32_t value = 0;
            // Copying the bytes avoids a misaligned read; the value takes the host's byte order,
            // so this relies on a little-endian machine.
            std::memcpy(&value, bytes.data() + at, 4);
            return value;
        };
        const auto u16 = [&](std::size_t at) {
            uint16_t value = 0;
            std::memcpy(&value, bytes.data() + at, 2);
            return value;
        };
        // The size test must stay first, since it keeps the header reads in bounds. Both stored
        // lengths must match the file exactly, so a file with extra chunks is refused.
        if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
            u16(20) != 1 || u16(22) != 1 || u16(34) != 16 || bytes.compare(36, 4, "data") != 0 ||
            u32(4) != bytes.size() - 8 || u32(40) != bytes.size() - 44)
            return wav;
        wav.valid = true;
        wav.sampleRate = static_cast<int>(u32(24));
        for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
            wav.samples.push_back(static_cast<float>(static_cast<int16_t>(u16(at))) / 32767.0f);
        return wav;
    }

    /// Root-mean-square level of the samples in [from, to) seconds.
    double Rms(double from, double to) const {
        // Seconds become sample indices: at a rate of 8000, 0.5 to 1 covers samples 4000 to 7999.
        // Negative times count as 0, and the end stops at the last sample.
        const auto begin = static_cast<std::size_t>(std::max(0.0, from) * sampleRate);
        const auto end = std::min(samples.size(), static_cast<std::size_t>(std::max(0.0, to) * sampleRate));
        double sum = 0;
        for (std::size_t i = begin; i < end; ++i)
            sum += samples[i] * samples[i];
        return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0;
    }
    float Peak() const {
        float peak = 0;
        for (float sample : samples)
            peak = std::max(peak, std::abs(sample));
        return peak;
    }
};

} // namespace testsupport
