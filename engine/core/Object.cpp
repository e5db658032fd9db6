#include "engine/core/Object.h"

namespace engine {

void TokenRef::FreeToken(LifeToken* token) {
    delete token;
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
