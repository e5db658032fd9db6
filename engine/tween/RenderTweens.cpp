/*
 * Creates tweens for the colour and alpha of sprites and texts, and for named float and texture
 * offset properties of materials. Components find the tween service through their world, while for
 * materials the caller passes it in. Each tween pairs an access table with an end value packed
 * into a Vector4 and is tied to its target by the target's LifeRef.
 */
#include "engine/tween/RenderTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"

namespace engine {

namespace {

// The property name comes from the record on each call, so one static table serves every float
// property. The comma expression does the read or write first and then returns true.
const TweenAccess MaterialFloat{
    .read = [](TweenRecord& r,
               Vector4& v) { return v.x = TargetOf<Material>(r).GetFloat(r.Extra().property), true; },
    .write = [](TweenRecord& r,
                const Vector4& v) { return TargetOf<Material>(r).SetFloat(r.Extra().property, v.x), true; },
};
// An offset has two parts, kept in x and y; the rest of the vector is padded with zeros.
const TweenAccess TextureOffset{
    .read =
        [](TweenRecord& r, Vector4& v) {
            return v = Vector4(TargetOf<Material>(r).GetTextureOffset(r.Extra().property), 0, 0), true;
        },
    .write =
        [](TweenRecord& r, const Vector4& v) {
            return TargetOf<Material>(r).SetTextureOffset(r.Extra().property, Vector2(v)), true;
        },
    .components = 2,
};

// Takes the service from the component's world, so the component must belong to the world that is
// to run the tween.
Tween Make(Component& target, const TweenAccess& access, const Vector4& end, float duration) {
    return Tweens(target.world()).Create(access, end, duration, target.LifeRef());
}

// Create has no parameter for the name, so it is stored in the record afterwards. This has to
// happen before the tween first reads or writes, as the material tables look the property up by
// it.
Tween MakeNamed(TweenService& tweens, Material& material, const TweenAccess& access, const std::string& name,
                const Vector4& end, float duration) {
    Tween tween = tweens.Create(access, end, duration, material.LifeRef());
    if (TweenRecord* record = tweens.Find(tween)) record->Extra().property = name;
    return tween;
}

} // namespace

Tween TweenColor(SpriteRenderer& sprite, const Color& end, float duration) {
    return Make(sprite, tweenaccess::Color<SpriteRenderer>(), end, duration);
}

Tween TweenColor(TextMesh& text, const Color& end, float duration) {
    return Make(text, tweenaccess::Color<TextMesh>(), end, duration);
}

// Only x carries the target alpha; the remaining components are unused padding.
Tween TweenFade(SpriteRenderer& sprite, float alpha, float duration) {
    return Make(sprite, tweenaccess::Alpha<SpriteRenderer>(), Vector4(alpha, 0, 0, 0), duration);
}

Tween TweenFade(TextMesh& text, float alpha, float duration) {
    return Make(text, tweenaccess::Alpha<TextMesh>(), Vector4(alpha, 0, 0, 0), duration);
}

Tween TweenFloat(TweenService& tweens, Material& material, const std::string& property, float end,
                 float duration) {
    // A material without this float property gets an empty handle, and no record is created.
    if (!material.HasFloat(property)) return {};
    return MakeNamed(tweens, material, MaterialFloat, property, Vector4(end, 0, 0, 0), duration);
}

Tween TweenOffset(TweenService& tweens, Material& material, const Vector2& end, float duration,
                  const std::string& slot) {
    return MakeNamed(tweens, material, TextureOffset, slot, Vector4(end, 0, 0), duration);
}

} // namespace engine
