/*
 * Picks the platform at compile time; a build matching neither phone, browsers included, counts as
 * Desktop.
 */
#include "engine/platform/Platform.h"

namespace engine {

Platform CurrentPlatform() {
#if defined(__ANDROID__)
    return Platform::Android;
#elif defined(__APPLE__) && defined(__IPHONEOS__)
    return Platform::IPhone;
#else
    return Platform::Desktop;
#endif
}

} // namespace engine
