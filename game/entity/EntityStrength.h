#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <optional>
#include <vector>

namespace game {

class GameData;

/// The strength of a fighting character (player unit or enemy), 1 to 100, shown on a badge that turns to
/// the camera and as the colour of the body, both from the game data's strength gradient.
class EntityStrength : public engine::Component {
public:
    bool isEnemy = false;
    bool shouldChangeColorOfBG = true;
    bool shouldChangebodyColor = true;
    /// The most any character plays at, whatever its level file or pickups say.
    static constexpr int MostStrength = 100;
    /// Kept within 1 to MostStrength by every refresh.
    int strength = 0;
    /// Source of the strength gradient.
    const GameData* gameData = nullptr;
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> _skinnedMesheRends;
    std::vector<engine::Handle<engine::MeshRenderer>> _mesheRends;
    /// The badge: parent of background, shadow and label.
    engine::Handle<engine::GameObject> _strenghtHolder;
    engine::Handle<engine::SpriteRenderer> _strengthBG;
    engine::Handle<engine::SpriteRenderer> _shadowSR;
    engine::Handle<engine::TextMesh> _strengthText;
    /// Made at the first colour change and reused for every body renderer.
    std::optional<engine::MaterialPropertyBlock> _property;
    /// A dead badge no longer refreshes.
    bool isDead = false;
    engine::Tween strengthLerpTween;

    /// Clamps the strength, shows it and colours badge and body by it.
    void SetupColorAndScale();
    void SetAsActive();
    void SetAsInactive();
    /// The pulse after a strength pickup: up to 1.6, then settles at 1.2.
    void ScaleHolder();
    /// Counts the strength to `_targetValue` over 0.25 real seconds, refreshing on every step.
    void LerpStrength(int _targetValue);
    void ToggleState(bool state);
    void OnDeath();
    void InitializeForEnemy();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void SetColor(const engine::Color& _color);
    void OnGameOver();
};

} // namespace game
