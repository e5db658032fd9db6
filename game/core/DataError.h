#pragma once

#include <stdexcept>

namespace game {

/// A data file that cannot be used; the message names the file and the field.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace game
