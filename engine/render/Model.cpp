/*
 * Derives shorter or plainer part lists from a model's parts, leaving the given lists as they are.
 * RestFromRoot sums the bones' rest positions, and AtRest uses them to move parts onto the root
 * bone. Passing AtRest's result to MergedByBone leaves at most two parts, one tinted and one not.
 */
#include "engine/render/Model.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <utility>

namespace engine {

std::vector<Model::Part> Model::MergedByBone(const std::vector<Part>& parts) {
    // Groups stand in the order their first part appears; the map only finds a group's index, so
    // the output order follows the input.
    std::vector<std::vector<const Part*>> groups;
    std::map<std::pair<int, bool>, std::size_t> at;
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        const auto [found, added] = at.try_emplace({part.bone, part.tinted}, groups.size());
        if (added) groups.emplace_back();
        groups[found->second].push_back(&part);
    }
    std::vector<Part> merged;
    for (const std::vector<const Part*>& group : groups) {
        // A part alone on its bone keeps its mesh, which other bones may share (one batch for both arms).
        if (group.size() == 1) {
            merged.push_back(*group.front());
            continue;
        }
        auto mesh = std::make_shared<Mesh>();
        for (const Part* part : group)
            mesh->Append(*part->mesh, part->offset, part->color);
        // Append has already worked each part's offset and colour into the vertices, so the merged
        // part carries an identity offset and white; keeping either would apply it twice.
        merged.push_back({group.front()->bone, std::move(mesh), Matrix4(1), group.front()->tinted, Color(1)});
    }
    return merged;
}

std::vector<Vector3> Model::RestFromRoot() const {
    std::vector<Vector3> rest(bones.size(), Vector3(0));
    // One pass is enough because parents come first. The root stays at zero, its own position left
    // out: a child at y 0.5 with a grandchild 0.2 above it gives 0.7.
    for (std::size_t i = 1; i < bones.size(); ++i) {
        const int parent = bones[i].parent;
        rest[i] = parent >= 0 ? rest[static_cast<std::size_t>(parent)] + bones[i].position
                              : bones[i].position - bones[0].position;
    }
    return rest;
}

std::vector<Model::Part> Model::AtRest(const std::vector<Part>& parts) const {
    const std::vector<Vector3> rest = RestFromRoot();
    std::vector<Part> rigid;
    for (const Part& part : parts) {
        if (part.bone < 0 || static_cast<std::size_t>(part.bone) >= rest.size()) continue;
        Part onRoot = part;
        onRoot.bone = 0;
        onRoot.offset = glm::translate(Matrix4(1), rest[static_cast<std::size_t>(part.bone)]) * part.offset;
        rigid.push_back(std::move(onRoot));
    }
    return rigid;
}

} // namespace engine
