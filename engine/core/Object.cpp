/*
 * Ties each object to a counted liveness record that can outlive it. The object holds the first
 * reference; its destructor clears the target before giving that reference up, and frees the
 * record if no other is left.
 */
#include "engine/core/Object.h"

#include "engine/core/TypeName.h"

#include <stdexcept>

namespace engine {

void TokenRef::FreeToken(LifeToken* token) {
    delete token;
}

void ThrowEmptyHandle(const std::type_info& type) {
    throw std::logic_error("empty Handle<" + TypeName(type) +
                           "> dereferenced: its target is gone or was never set");
}

Object::Object() : _token(new LifeToken{this, 1}) {}

Object::~Object() {
    _token->target = nullptr;
    if (--_token->refs == 0) TokenRef::FreeToken(_token);
}

void Object::Kill() {
    _token->target = nullptr;
}

} // namespace engine
