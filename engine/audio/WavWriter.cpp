/*
 * Streams float samples to disk as 16-bit mono WAV data. Open writes a header for zero frames,
 * which puts the first sample right behind it; Write appends samples and counts them; Close goes
 * back and writes the header again with the final sizes. The destructor closes a writer that is
 * still open and drops the error text.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

WavWriter::WavWriter(std::filesystem::path path, int sampleRate)
    : _path(std::move(path)), _file(_path, std::ios::binary | std::ios::trunc), _sampleRate(sampleRate) {}

std::unique_ptr<WavWriter> WavWriter::Open(const std::filesystem::path& path, int sampleRate,
                                           std::string& error) {
    std::unique_ptr<WavWriter> writer(new WavWriter(path, sampleRate));
    if (writer->_file) writer->WriteHeader();
    if (!writer->_file) {
        error = "cannot write the audio file '" + path.string() + "': " + std::strerror(errno);
        return nullptr;
    }
    return writer;
}

WavWriter::~WavWriter() {
    std::string ignored;
    Close(ignored);
}

void WavWriter::WriteHeader() {
    // Two bytes per frame, capped so that the 36 added below for the rest of the header still fits
    // in 32 bits.
    const auto dataBytes = static_cast<uint32_t>(std::min<std::size_t>(_frames * 2, 0xFFFFFFFFu - 36));
    std::string header = "RIFF";
    PutLittleEndian(header, 36 + dataBytes, 4);
    header += "WAVEfmt ";
    PutLittleEndian(header, 16, 4);
    PutLittleEndian(header, 1, 2); // PCM
    PutLittleEndian(header, 1, 2); // mono
    PutLittleEndian(header, static_cast<uint32_t>(_sampleRate), 4);
    PutLittleEndian(header, static_cast<uint32_t>(_sampleRate) * 2, 4);
    PutLittleEndian(header, 2, 2);
    PutLittleEndian(header, 16, 2);
    header += "data";
    PutLittleEndian(header, dataBytes, 4);
    // Both calls write the same 44 bytes at the start, so the second replaces the first and leaves
    // the samples alone.
    _file.seekp(0);
    _file.write(header.data(), static_cast<std::streamsize>(header.size()));
}

bool WavWriter::Write(const float* samples, std::size_t count) {
    if (_closed || !_file) return false;
    std::vector<char> bytes(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // Scaling by 32767 keeps both ends within int16_t: 1 gives 32767, -1 gives -32767, and 0.5
        // gives 16383.5, rounded to 16384 and stored as bytes 00 40.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        const auto bits = static_cast<uint16_t>(value);
        bytes[2 * i] = static_cast<char>(bits & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(bits >> 8);
    }
    _file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Only frames the stream accepted count towards the sizes in the header.
    if (_file) _frames += count;
    return static_cast<bool>(_file);
}

bool WavWriter::Close(std::string& error) {
    if (_closed) return true;
    _closed = true;
    if (_file) {
        WriteHeader();
        _file.flush();
    }
    const bool written = static_cast<bool>(_file);
    _file.close();
    if (!written)
        error = "the audio file '" + _path.string() + "' couldn't be written: " + std::strerror(errno);
    return written;
}

} // namespace engine
