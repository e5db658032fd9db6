/*
 * Checks how a world looks up, refuses and destroys its services. Both helper types append a word
 * to a shared vector from their destructors, so the order of destruction can be read once the
 * inner scope has ended the world.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Store {
    explicit Store(std::vector<std::string>* ended) : ended(ended) {}
    ~Store() { ended->push_back("store"); }
    std::vector<std::string>* ended;
};
/// Uses the store until its own end.
struct Data {
    std::vector<std::string>* ended;
    Store* store;
    // Goes through the raw store pointer, so the store has to be alive still; destroying the store
    // first would leave this reading freed memory.
    ~Data() { store->ended->push_back("data"); }
};

TEST(ServiceSet, ServicesAreLookedUpByTypeAndEndInReverseAfterTheScenes) {
    std::vector<std::string> ended;
    {
        engine::World world;
        EXPECT_EQ(&world.Service<engine::Log>(), &world.log);
        EXPECT_EQ(world.FindService<Store>(), nullptr);
        try {
            (void)world.Service<Store>();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find("Store"), std::string::npos) << error.what();
        }
        Store& store = world.AddService<Store>(&ended);
        auto data = std::make_unique<Data>();
        data->ended = &ended;
        data->store = &store;
        world.AdoptService(std::move(data));
        EXPECT_EQ(&world.Service<Store>(), &store);
        EXPECT_THROW(world.AddService<Store>(&ended), std::logic_error);
        EXPECT_EQ(ended, (std::vector<std::string>{"store"})) << "the refused duplicate is freed";
        // Removes the entry left by the refused duplicate, so the last comparison sees only what
        // the end of the world adds.
        ended.clear();
        // Released: it must outlive this scope to hear the world end.
        world.OnEndEvent.Add(&ended, [&] { ended.push_back("end"); }).Release();
    }
    // The data was adopted after the store and so ends before it.
    EXPECT_EQ(ended, (std::vector<std::string>{"end", "data", "store"}));
}

} // namespace
