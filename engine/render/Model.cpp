#include "engine/render/Model.h"

#include <map>
#include <utility>

namespace engine {

std::vector<Model::Part> Model::MergedByBone(const std::vector<Part>& parts) {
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
        merged.push_back({group.front()->bone, std::move(mesh), Matrix4(1), group.front()->tinted, Color(1)});
    }
    return merged;
}

} // namespace engine
