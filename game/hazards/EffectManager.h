#pragma once
// EffectManager: the long-lived pool of short visual effects (smoke puffs,
// explosions, burning, sparkles, fireworks), indexed by an effect number. It
// also keeps the shared 40-frame pulse that glowing lava breathes with.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "game/hazards/EffectAbstract.h"

namespace qm {
class ParticleSystem;
class Template;
} // namespace qm

class EffectManager : public qm::Component {
public:
    static EffectManager* Instance;

    /// One template path per effect number (under assets/, without ".json").
    std::vector<std::string> templates;
    std::vector<qm::Ref<qm::ParticleSystem>> fireworks;
    std::vector<qm::Ref<qm::ParticleSystem>> fireworks2;

    /// The first entry of effect `type` not flagged busy; a new one (inactive) when all are. Null
    /// (and logged) for a number the pool has no template for.
    EffectAbstract* Get(int type);
    float GetSinValue() const { return sinValue_; }
    /// The win panel's fireworks.
    void PlayFireWork();
    /// The in-game result's fireworks, with their sound.
    void PlayFireWork2();

    /// Takes every effect out of play at once, its particles with it (a level going away leaves no
    /// smoke, burning or fireworks behind). Entries stay in the pool.
    void ReturnAll();
    /// Entries made so far for `type` (busy or not).
    int EntryCount(int type) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(qm::FieldTable<EffectManager>& f);

private:
    EffectAbstract* Make(int type);

    std::vector<std::shared_ptr<const qm::Template>> loaded_;
    std::vector<std::vector<qm::Ref<EffectAbstract>>> list_;
    float a_ = 0, sinValue_ = 0;
};
