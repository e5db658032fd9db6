// 10,000 transforms in a tree nine levels deep; each round writes 16 of them and then reads every world
// position, as a frame of physics sync and drawing does. The cached poses against a peer doing the same
// job the plain way (a dirty flag per node, set down the subtree on a write, the matrix remade up the
// chain on a read), and against the walk up the chain that each read made before the cache.

#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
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

/// The peer: a dirty-flag cache written plainly, one heap node per transform with its children listed.
class PlainNode {
public:
    explicit PlainNode(PlainNode* parent) : _parent(parent) {
        if (parent) parent->_children.push_back(this);
    }
    void SetLocal(const Vector3& position, const engine::Quaternion& rotation) {
        _position = position;
        _rotation = rotation;
        MarkDirty();
    }
    const Vector3& localPosition() const { return _position; }
    const engine::Quaternion& localRotation() const { return _rotation; }
    Vector3 position() { return Vector3(World()[3]); }

private:
    void MarkDirty() {
        if (_dirty) return;
        _dirty = true;
        for (PlainNode* child : _children)
            child->MarkDirty();
    }
    const Matrix4& World() {
        if (_dirty) {
            const Matrix4 local =
                glm::scale(glm::translate(Matrix4(1), _position) * glm::mat4_cast(_rotation), _scale);
            _world = _parent ? _parent->World() * local : local;
            _dirty = false;
        }
        return _world;
    }

    PlainNode* _parent;
    std::vector<PlainNode*> _children;
    Vector3 _position{0};
    engine::Quaternion _rotation{1, 0, 0, 0};
    Vector3 _scale{1};
    Matrix4 _world{1};
    bool _dirty = true;
};

/// The same tree, the same writes and reads, on the peer.
struct PlainForest {
    std::vector<std::unique_ptr<PlainNode>> nodes;
    engine::Random random{5};

    PlainForest() {
        for (int i = 0; i < Count; ++i) {
            PlainNode* parent = i == 0 ? nullptr : nodes[static_cast<std::size_t>((i - 1) / 3)].get();
            auto& node = nodes.emplace_back(std::make_unique<PlainNode>(parent));
            const Vector3 position(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 1);
            const float yaw = glm::radians(random.Range(0.0f, 360.0f));
            node->SetLocal(position, glm::angleAxis(yaw, Vector3(0, 1, 0)));
        }
    }

    void Write() {
        for (int i = 0; i < WritesPerRound; ++i) {
            PlainNode& node = *nodes[static_cast<std::size_t>(random.Range(0, Count))];
            node.SetLocal(node.localPosition() + Vector3(0.01f, 0, 0), node.localRotation());
        }
    }
};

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

void PlainDirtyFlags(benchmark::State& state) {
    PlainForest forest;
    for (auto _ : state) {
        forest.Write();
        Vector3 sum(0);
        for (const auto& node : forest.nodes)
            sum += node->position();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PlainDirtyFlags)->Unit(benchmark::kMicrosecond);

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
