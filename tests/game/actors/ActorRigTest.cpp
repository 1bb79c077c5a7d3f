// Every animation an actor plays exists in its rig, and every part of every rig
// has its sprite: a name missing from the art would leave an actor frozen or
// with a hole in it.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/actors/Dragon.h"
#include "game/actors/Goblin.h"
#include "game/actors/GoblinArrow.h"
#include "game/actors/GoldGoblin.h"
#include "game/actors/Hero.h"
#include "game/actors/Princess.h"
#include "game/actors/Spider.h"
#include "game/actors/TreasureChest.h"

using namespace qm;

namespace {
// The prefab name serves twice: the test loads that prefab, and the generator at the end makes it
// the test's own name. It must therefore be unique and hold only letters, digits or underscores,
// as googletest asks.
struct RigCase {
    const char* prefab;
};
class ActorRig : public testing::TestWithParam<RigCase> {};

/// The names the actor of the prefab asks its rig for.
std::vector<std::string> NamesPlayed(SceneObject& o)
{
    // The first component found decides. Most actors answer with one list for the type, while the
    // chest and the dragon are asked through the instance. An actor with no branch here gets an
    // empty list, which the test rejects instead of passing with nothing checked.
    if (o.GetComponent<Hero>()) return Hero::AnimationNames();
    if (o.GetComponent<GoldGoblin>()) return GoldGoblin::AnimationNames();
    if (auto* chest = o.GetComponent<TreasureChest>()) return chest->AnimationNames();
    if (o.GetComponent<Princess>()) return Princess::AnimationNames();
    if (o.GetComponent<Goblin>()) return Goblin::AnimationNames();
    if (o.GetComponent<GoblinArrow>()) return GoblinArrow::AnimationNames();
    if (o.GetComponent<Spider>()) return Spider::AnimationNames();
    if (auto* dragon = o.GetComponent<Dragon>()) return dragon->AnimationNames();
    return {};
}

TEST_P(ActorRig, EveryAnimationTheActorPlaysIsInItsRigAndEveryPartIsDrawn)
{
    Resources::SetRoots({QM_GENERATED_ASSETS, QM_SOURCE_ASSETS});
    Scene scene;
    SceneObject* actor = scene.Instantiate(*Resources::LoadPrefab(GetParam().prefab));
    auto* anim = actor->GetComponent<SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    // The rig's name is read from the component's saved field, so the test follows whatever rig
    // the prefab names.
    const std::string rigName = anim->Type().FindField("skeleton")->save(*anim).get<std::string>();
    auto rig = SkeletonData::Load(rigName);
    ASSERT_NE(rig, nullptr) << "anim/" << rigName << ".json";
    const auto names = NamesPlayed(*actor);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_NE(rig->FindAnimation(name), nullptr) << "rig '" << rigName << "' lacks \"" << name << "\"";

    // A part can change its sprite during a clip, so the bones' own sprites are joined by every
    // sprite keyed in a track. The set leaves one load per name.
    std::set<std::string> sprites;
    for (const BoneData& b : rig->Bones()) sprites.insert(b.sprite);
    for (const std::string& clip : rig->AnimationNames()) {
        for (const BoneTrack& t : rig->FindAnimation(clip)->tracks) {
            for (const auto& k : t.sprite.keys) sprites.insert(k.second);
        }
    }
    for (const std::string& s : sprites) {
        // An empty name draws nothing, so there is nothing to load.
        if (s.empty()) continue;
        // An expectation, not an assertion, so one run lists all the missing sprites of a rig.
        EXPECT_NO_THROW(Sprite::Load(s)) << "rig '" << rigName << "' draws \"" << s << "\"";
    }
}
INSTANTIATE_TEST_SUITE_P(Actors, ActorRig,
                         testing::Values(RigCase{"Hero"}, RigCase{"Princess"}, RigCase{"TreasureChest"}, RigCase{"FakeChest"},
                                         RigCase{"Goblin"}, RigCase{"GoblinArcher"}, RigCase{"Spider"}, RigCase{"GoldGoblin"},
                                         RigCase{"Dragon"}),
                         [](const auto& i) { return std::string(i.param.prefab); });
} // namespace
