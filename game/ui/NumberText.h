#pragma once

#include "game/core/ExtensionMethods.h"
#include "game/core/Utility.h"

#include <string>

namespace game {

/// A number in the "N0" format, under the number format that counted labels use too.
inline std::string NumberText(int value) {
    return ExtensionMethods::FormatN0(value,
                                      Utility::instance ? Utility::instance->numberFormat : NumberFormat{});
}

} // namespace game
