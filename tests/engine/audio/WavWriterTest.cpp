/*
 * Writes a WAV file in two pieces, reads it back with the test reader and compares rate, count and
 * values; a path that cannot be opened must give no writer and an error naming it. Close comes
 * before reading.
 */
#include "engine/audio/WavWriter.h"

#include "tests/support/WavFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(WavWriterTest, TheFileReadsBackAsWrittenWithOutOfRangeSamplesClamped) {
    // The process id keeps test runs going on at the same time out of each other's file.
    const fs::path path = fs::temp_directory_path() / ("bendrun-wav-" + std::to_string(::getpid()) + ".wav");
    std::string error;
    auto writer = engine::WavWriter::Open(path, 22050, error);
    ASSERT_TRUE(writer) << error;
    const float first[] = {0, 0.5f, -0.5f};
    const float second[] = {1.5f, -2};
    EXPECT_TRUE(writer->Write(first, 3));
    EXPECT_TRUE(writer->Write(second, 2));
    EXPECT_TRUE(writer->Close(error)) << error;
    const auto wav = testsupport::WavFile::Read(path);
    // Removed before the assertions, so a failing one leaves no file behind.
    fs::remove(path);
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.sampleRate, 22050);
    ASSERT_EQ(wav.samples.size(), 5u);
    EXPECT_NEAR(wav.samples[1], 0.5f, 1e-4f);
    EXPECT_NEAR(wav.samples[2], -0.5f, 1e-4f);
    EXPECT_EQ(wav.samples[3], 1.0f);
    EXPECT_EQ(wav.samples[4], -1.0f);
}

TEST(WavWriterTest, AFileThatCannotBeMadeIsNamedInTheError) {
    std::string error;
    EXPECT_FALSE(engine::WavWriter::Open("/nonexistent-folder/out.wav", 44100, error));
    EXPECT_NE(error.find("/nonexistent-folder/out.wav"), std::string::npos) << error;
}

} // namespace
