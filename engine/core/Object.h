#pragma once

#include "engine/core/Handle.h"

#include <string>

namespace engine {

/// Common base of GameObject and Component: a name and the liveness record that handles watch.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    /// A counted reference to this object's liveness record (what Handle<T> holds).
    TokenRef lifeRef() const { return TokenRef(_token); }

protected:
    /// Marks the object dead for every handle before it is actually freed.
    void Kill();

private:
    LifeToken* _token;
};

} // namespace engine
