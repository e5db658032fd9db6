/*
 * Gives GL tests a backend and a frame with a fixed camera. Tests add to the frame and call
 * Render, which draws it, keeps the statistics and returns the pixels. A failed ASSERT leaves
 * SetUp early with later members unset, so a derived SetUp has to check for a fatal failure before
 * it goes on.
 */
#pragma once

#include "engine/gl/GlBackend.h"
#include "tests/engine/gl/TestWindow.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

/// An offscreen window with the GL backend on it, and a camera at (0, 0, -10) looking along +z.
class GlFixture : public ::testing::Test {
protected:
    static constexpr int Width = 90;
    static constexpr int Height = 160;

    void SetUp() override {
        std::string error;
        window = gltest::SharedWindow(Width, Height, error);
        ASSERT_TRUE(window) << error;
        backend = engine::GlBackend::Create(error);
        ASSERT_TRUE(backend) << error;
        frame.cameraPosition = engine::Vector3(0, 0, -10);
        frame.view = glm::lookAtLH(frame.cameraPosition, engine::Vector3(0), engine::Vector3(0, 1, 0));
        frame.projection = glm::perspectiveLH_NO(glm::radians(40.0f), float(Width) / Height, 0.1f, 100.0f);
        frame.clearColor = engine::Color(0, 0, 0, 1);
    }

    engine::Picture Render() {
        stats = backend->Draw(frame, Width, Height);
        return backend->ReadPixels(Width, Height);
    }

    // Borrowed from the shared window helper; the fixture does not delete it.
    engine::Window* window = nullptr;
    std::unique_ptr<engine::GlBackend> backend;
    engine::DrawList frame;
    engine::GlBackend::Stats stats;
};
