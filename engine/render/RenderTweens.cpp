/*
 * Builds tweens by pairing an access (a read and a write that carry the value in a Vector4) with a
 * target, an end value and a duration. Component shortcuts go through Make, which takes the
 * service from the target's world, while material ones are handed the service.
 */
#include "engine/render/RenderTweens.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/ShortcutAccess.h"
#include "engine/tween/TweenService.h"

namespace engine {

namespace {

// The single float travels in x; the property it belongs to is the name given to CreateShortcut,
// which comes back as t.name.
const ShortcutAccess MaterialFloat{
    .read = [](const ShortcutTarget& t, Vector4& v) { v.x = t.As<Material>().GetFloat(t.name); },
    .write = [](const ShortcutTarget& t, const Vector4& v) { t.As<Material>().SetFloat(t.name, v.x); },
};
// The offset travels in x and y, with z and w held at zero; here t.name is the texture slot.
const ShortcutAccess TextureOffset{
    .read = [](const ShortcutTarget& t,
               Vector4& v) { v = Vector4(t.As<Material>().GetTextureOffset(t.name), 0, 0); },
    .write = [](const ShortcutTarget& t,
                const Vector4& v) { t.As<Material>().SetTextureOffset(t.name, Vector2(v)); },
    .components = 2,
};

Tween Make(Component& target, const ShortcutAccess& access, const Vector4& end, float duration) {
    return Tweens(target.world()).CreateShortcut(access, target, end, duration);
}

} // namespace

Tween TweenColor(SpriteRenderer& sprite, const Color& end, float duration) {
    return Make(sprite, shortcutaccess::Color<SpriteRenderer>(), end, duration);
}

Tween TweenColor(TextMesh& text, const Color& end, float duration) {
    return Make(text, shortcutaccess::Color<TextMesh>(), end, duration);
}

Tween TweenFade(SpriteRenderer& sprite, float alpha, float duration) {
    // The alpha goes in x, not in w where a colour keeps it.
    return Make(sprite, shortcutaccess::Alpha<SpriteRenderer>(), Vector4(alpha, 0, 0, 0), duration);
}

Tween TweenFade(TextMesh& text, float alpha, float duration) {
    return Make(text, shortcutaccess::Alpha<TextMesh>(), Vector4(alpha, 0, 0, 0), duration);
}

Tween TweenFloat(TweenService& tweens, Material& material, const std::string& property, float end,
                 float duration) {
    if (!material.HasFloat(property)) return {};
    return tweens.CreateShortcut(MaterialFloat, material, Vector4(end, 0, 0, 0), duration, 0, property);
}

Tween TweenOffset(TweenService& tweens, Material& material, const Vector2& end, float duration,
                  const std::string& slot) {
    return tweens.CreateShortcut(TextureOffset, material, Vector4(end, 0, 0), duration, 0, slot);
}

} // namespace engine
