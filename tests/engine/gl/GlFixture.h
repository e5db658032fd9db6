#pragma once

#include "engine/gl/GlBackend.h"
#include "engine/platform/Window.h"

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

/// An offscreen window with the GL backend on it, and a camera at (0, 0, -10) looking along +z.
class GlFixture : public ::testing::Test {
protected:
    static constexpr int Width = 90;
    static constexpr int Height = 160;

    /// One window for the whole test program, never closed: Mesa's driver leaves allocations behind when
    /// it is unloaded, which the leak checker would report against every test.
    static engine::Window* SharedWindow(std::string& error) {
        static engine::Window* window = [&] {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            engine::Window::Settings settings;
            settings.width = Width;
            settings.height = Height;
            settings.vsync = false;
            return engine::Window::Open(settings, error).release();
        }();
        return window;
    }

    void SetUp() override {
        std::string error;
        window = SharedWindow(error);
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

    engine::Window* window = nullptr;
    std::unique_ptr<engine::GlBackend> backend;
    engine::DrawList frame;
    engine::GlBackend::Stats stats;
};
