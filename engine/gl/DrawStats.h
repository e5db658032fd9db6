#pragma once

namespace engine {

/// What drawing one frame cost the GL backend.
struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
};

} // namespace engine
