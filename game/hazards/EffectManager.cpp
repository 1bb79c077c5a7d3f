/*
 * Keeps ready-made effect objects in one list per effect number, so that starting an effect seldom
 * has to build one. Awake loads the templates and fills the lists through Make; Get then lends an
 * entry whose isUsing flag is clear, or grows the list. Deactive frees an entry, and ReturnAll
 * forces that on the whole pool. The two firework sets stand beside the lists and are started
 * directly, while Update advances the shared pulse.
 */
#include "game/hazards/EffectManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/hazards/EffectPlay.h"

using namespace qm;

EffectManager* EffectManager::Instance = nullptr;

namespace {
constexpr int START_ENTRIES = 4;
constexpr float PULSE_STEP = 0.15707964f; // pi / 20: one pulse every 40 frames
constexpr float TWO_PI = 6.2831855f;
} // namespace

void EffectManager::Awake()
{
    // Built as soon as the pool exists, so that nothing created in the same frame finds it empty.
    Instance = this;
    loaded_.clear();
    list_.clear();
    for (const std::string& path : templates) {
        // A template that fails to load still takes its slot in loaded_ and list_, so later effect
        // numbers keep matching their index; Get refuses the empty slot.
        loaded_.push_back(Resources::TryLoadTemplate(path));
        if (!loaded_.back()) Log::Error("EffectManager: effect template '" + path + "' cannot be loaded");
        list_.emplace_back();
        const int j = static_cast<int>(list_.size()) - 1;
        for (int i = 0; i < START_ENTRIES && loaded_.back(); ++i) Make(j);
    }
}

void EffectManager::OnDestroy()
{
    // A newer pool may already have put itself in Instance, and that one must stay.
    if (Instance == this) Instance = nullptr;
}

void EffectManager::Update()
{
    sinValue_ = std::sin(a_);
    a_ += PULSE_STEP;
    // Going back to 0 keeps the angle small, so float precision does not fade over a long session.
    if (a_ >= TWO_PI) a_ = 0;
}

EffectAbstract* EffectManager::Make(int type)
{
    // Precondition: loaded_[type] is set; Awake and Get both test it before they call.
    SceneObject* o = scene().Instantiate(*loaded_[static_cast<size_t>(type)], &node());
    EffectAbstract* e = o->GetComponent<EffectAbstract>();
    if (!e) {
        Log::Error("EffectManager: effect template '" + templates[static_cast<size_t>(type)] + "' has no effect component");
        Destroy(o);
        return nullptr;
    }
    list_[static_cast<size_t>(type)].emplace_back(e);
    e->Deactive();
    return e;
}

EffectAbstract* EffectManager::Get(int type)
{
    if (type < 0 || type >= static_cast<int>(list_.size()) || !loaded_[static_cast<size_t>(type)]) {
        Log::Error("EffectManager: no effect number " + std::to_string(type));
        return nullptr;
    }
    // The flag is read, not IsUsing(), so an entry that never sets it is handed out again even
    // while its particles play.
    for (const Ref<EffectAbstract>& e : list_[static_cast<size_t>(type)])
        if (e && !e->isUsing) return e.Get();
    return Make(type);
}

void EffectManager::ReturnAll()
{
    // Deactive in the base class does not touch the particles, so they are stopped and cleared
    // first.
    auto silence = [](SceneObject& o) {
        for (ParticleSystem* p : o.GetComponentsInChildren<ParticleSystem>(true)) {
            p->Stop();
            p->Clear();
        }
    };
    for (const auto& type : list_) {
        for (const Ref<EffectAbstract>& e : type) {
            if (!e) continue;
            silence(e->object());
            e->Deactive();
        }
    }
    for (const auto* set : {&fireworks, &fireworks2}) {
        for (const Ref<ParticleSystem>& p : *set) {
            if (!p) continue;
            p->Stop();
            p->Clear();
        }
    }
}

int EffectManager::EntryCount(int type) const
{
    if (type < 0 || type >= static_cast<int>(list_.size())) return 0;
    return static_cast<int>(list_[static_cast<size_t>(type)].size());
}

void EffectManager::PlayFireWork()
{
    for (const Ref<ParticleSystem>& p : fireworks)
        if (p) effect::PlayAll(*p);
}

void EffectManager::PlayFireWork2()
{
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::firework, 1, 0);
    for (const Ref<ParticleSystem>& p : fireworks2)
        if (p) effect::PlayAll(*p);
}

void EffectManager::Describe(FieldTable<EffectManager>& f)
{
    f.Field("templates", &EffectManager::templates).Field("fireworks", &EffectManager::fireworks).Field("fireworks2", &EffectManager::fireworks2);
}

QM_COMPONENT(EffectManager)
