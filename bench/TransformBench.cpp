// 10,000 transforms in a tree nine levels deep; each round writes 16 of them and then reads every world
// position, as a frame of physics sync and drawing does. The cached poses against the walk up the chain
// that each read made before the cache.

#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace {

using engine::Matrix4;
using engine::Transform;
using engine::Vector3;

constexpr int Count = 10000;
constexpr int WritesPerRound = 16;

struct Forest {
    engine::World world;
    std::vector<Transform*> transforms;
    engine::Random random{5};

    Forest() {
        // Each node hangs below the one a third of its index back: a ternary tree, depth about nine.
        for (int i = 0; i < Count; ++i) {
            Transform* parent = i == 0 ? nullptr : transforms[static_cast<std::size_t>((i - 1) / 3)];
            Transform& transform = world.CreateGameObject("Node", parent).transform();
            transform.SetLocalPosition({random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 1});
            transform.SetLocalEulerAngles({0, random.Range(0.0f, 360.0f), 0});
            transforms.push_back(&transform);
        }
    }

    void Write() {
        for (int i = 0; i < WritesPerRound; ++i) {
            Transform& transform = *transforms[static_cast<std::size_t>(random.Range(0, Count))];
            transform.SetLocalPosition(transform.localPosition() + Vector3(0.01f, 0, 0));
        }
    }
};

/// The world matrix worked out from the local values up the chain, as every read did without a cache.
Matrix4 Walk(const Transform& transform) {
    Matrix4 local = glm::translate(Matrix4(1), transform.localPosition());
    local *= glm::mat4_cast(transform.localRotation());
    local = glm::scale(local, transform.localScale());
    return transform.parent() ? Walk(*transform.parent()) * local : local;
}

void CachedPoses(benchmark::State& state) {
    Forest forest;
    for (auto _ : state) {
        forest.Write();
        Vector3 sum(0);
        for (const Transform* transform : forest.transforms)
            sum += transform->position();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(CachedPoses)->Unit(benchmark::kMicrosecond);

void UncachedWalk(benchmark::State& state) {
    Forest forest;
    for (auto _ : state) {
        forest.Write();
        Vector3 sum(0);
        for (const Transform* transform : forest.transforms)
            sum += Vector3(Walk(*transform)[3]);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(UncachedWalk)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
