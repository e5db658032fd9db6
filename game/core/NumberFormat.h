#pragma once

#include <string>

namespace game {

/// How the "N0" format writes a whole number: digits in groups of three with a separator.
struct NumberFormat {
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
};

} // namespace game
