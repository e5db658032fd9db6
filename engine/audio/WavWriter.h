#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace engine {

/// Writes a mono 16-bit PCM WAV file as the samples come; the sizes in its header are filled in at Close.
class WavWriter {
public:
    /// The file at `path`, opened for writing, or nothing with `error` naming it and the system's reason.
    static std::unique_ptr<WavWriter> Open(const std::filesystem::path& path, int sampleRate,
                                           std::string& error);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Appends samples in -1..1 (beyond is clamped); false once a write has failed.
    bool Write(const float* samples, std::size_t count);
    /// Completes the header and closes the file; false, with `error`, when the file could not be completed.
    bool Close(std::string& error);
    std::size_t framesWritten() const { return _frames; }

private:
    WavWriter(std::filesystem::path path, int sampleRate);
    void WriteHeader();

    std::filesystem::path _path;
    std::ofstream _file;
    int _sampleRate;
    std::size_t _frames = 0;
    bool _closed = false;
};

} // namespace engine
