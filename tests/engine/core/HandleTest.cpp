/*
 * Checks that a handle reads as null once its component is destroyed, and that going through it
 * then throws an error naming the component type.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Marker : engine::Component {};

TEST(Handle, DereferencingAnEmptyHandleNamesItsType) {
    engine::World world;
    auto& object = world.CreateGameObject("marked");
    engine::Handle<Marker> handle(&object.AddComponent<Marker>());
    EXPECT_EQ(&handle->gameObject(), &object);
    world.DestroyImmediate(object);
    // Covers both ways to be empty: the target was destroyed, or there never was one.
    for (const engine::Handle<Marker>& empty : {handle, engine::Handle<Marker>()}) {
        EXPECT_EQ(empty.Get(), nullptr);
        try {
            (void)empty->enabled();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find("Handle<(anonymous namespace)::Marker>"),
                      std::string::npos)
                << error.what();
        }
    }
}

} // namespace
