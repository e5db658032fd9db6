#pragma once

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A character made of rigid parts on a bone tree (made in code, shared by every renderer that names it).
/// Bones are listed parents first; each part rides one bone.
struct Model {
    struct Bone {
        std::string name;
        /// Index of the parent bone; -1 for the root.
        int parent = -1;
        /// Rest position in the parent bone's space (the root's in the renderer's space).
        Vector3 position{0};
    };
    struct Part {
        int bone = 0;
        std::shared_ptr<Mesh> mesh;
        /// Placement of the mesh in its bone's space.
        Matrix4 offset{1};
        /// Takes the renderer's colour (the body); otherwise keeps `color` (eyes, soles).
        bool tinted = true;
        Color color{1};
    };

    /// The parts again, plainer (fewer faces, small features left out), for while the model stands
    /// shorter on screen than `below`, a fraction of the screen's height: far away the detail is too
    /// small to see but costs as much to draw.
    struct Plainer {
        float below = 0;
        std::vector<Part> parts;
        /// The parts are one figure on the root bone as the model stands at rest (AtRest): chosen only
        /// while the model stands so, or a moving one would be seen to freeze.
        bool atRest = false;
    };

    std::vector<Bone> bones;
    std::vector<Part> parts;
    /// Tallest `below` first.
    std::vector<Plainer> plainer;
    /// Height of the model at rest, what its size on screen is measured by.
    float height = 2;

    /// The same look in fewer parts: the parts riding one bone become one mesh, those taking the
    /// renderer's colour apart from those keeping their own (carried by the vertices). Each part is one
    /// instance to draw, and most of a character's are small ones on its head.
    static std::vector<Part> MergedByBone(const std::vector<Part>& parts);
    /// Where each bone stands at rest, from the root (at rest no bone turns).
    std::vector<Vector3> RestFromRoot() const;
    /// `parts`, made for these bones, as one rigid figure on the root bone, each where its bone stands
    /// at rest: for a model so small on screen that its limbs' motion could not be seen.
    std::vector<Part> AtRest(const std::vector<Part>& parts) const;

    /// The parts to draw while the model stands `screenHeight` tall on screen (a fraction of its height),
    /// posed as at rest or not.
    const std::vector<Part>& PartsAt(float screenHeight, bool standsAtRest = false) const {
        const std::vector<Part>* chosen = &parts;
        for (const Plainer& set : plainer)
            if (screenHeight < set.below && (standsAtRest || !set.atRest)) chosen = &set.parts;
        return *chosen;
    }

    /// -1 for a name the model does not have.
    int FindBone(const std::string& name) const {
        for (std::size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

/// How a pose moves one bone away from its rest: a turn about the bone's rest position and a shift.
struct BonePose {
    std::string bone;
    Quaternion rotation{1, 0, 0, 0};
    Vector3 offset{0};
};

/// A pose of a rig: the bones it moves (the others stay at rest).
using Pose = std::vector<BonePose>;

} // namespace engine
