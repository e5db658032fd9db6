#pragma once

namespace engine {

/// The platform the game runs on; some SDK steps happen only on phones.
enum class Platform { Desktop, Android, IPhone };

/// The platform this build targets.
Platform CurrentPlatform();

} // namespace engine
