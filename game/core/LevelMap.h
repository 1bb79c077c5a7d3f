#pragma once
// LevelMap: the base of the map rules of a level. The map object keeps an
// inactive master copy of the level (its first child) and plays a fresh live
// copy of it, made anew at every set-up, so a retry loads nothing.
#include <string>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "game/actors/Character.h"
#include "game/core/IHintCheckPoint.h"

class LevelMap : public qm::Component {
public:
    int level = -1;
    qm::Ref<qm::SceneObject> content;        ///< the live copy being played
    qm::Ref<qm::SceneObject> tempMap;        ///< the master copy
    qm::Ref<qm::SceneObject> dynamicObj;     ///< the master copy's "Dynamic" group
    qm::Ref<qm::SceneObject> dynamicContent; ///< the live copy's "Dynamic" group
    bool isAttached = false;
    qm::Ref<Character> zoomInCharacter;
    qm::Ref<Character> hero;
    int totalDestroyedCoin = 0;
    bool canPlaySFX = true;
    int t = 0; ///< live copies made so far; names them map0, map1...
    bool isInit = false;
    bool isFinished = false;
    /// The mechanics the level uses ("pin", "water", "lava", "hero", ...), as the designer declares
    /// them; `verify` holds the declaration against what the level holds.
    std::vector<std::string> mechanics;

    // ---- what pins, actors and the interface report ----
    /// The player let go of a dragged pin (or tapped a block away: nullptr).
    virtual void OnDrag(IHintCheckPoint* p);
    virtual void ShowHint();
    /// The map answers ShowHint; the interface hides its hint button where it does not.
    virtual bool GivesHints() const { return false; }
    virtual void Init();
    /// An enemy died.
    virtual void Check();
    /// The level's goal is reached.
    virtual void Finish();
    /// The level is lost.
    virtual void Lose();
    /// (Re)starts this map for `lvl`.
    virtual void SetUp(int lvl);
    virtual void Show();

    /// Makes a fresh live copy of the master copy, named "map" + t.
    void Attach(qm::SceneObject* unused = nullptr);
    void Active();
    void Deactive();
    /// A gold piece was destroyed; more than three lose the level.
    void DestroyCoin();
    void ResetPlaySFX();

    static void Describe(qm::FieldTable<LevelMap>& f);

protected:
    /// First-time preparation shared by the map rules: the first child becomes the inactive master
    /// copy, its "Dynamic" child `dynamicObj`.
    void TakeMasterCopy();
    /// Throws the played copy away.
    void CleanUpLiveCopy();
    /// Gives each body of lava ("Magma" in its emitter's name) and each body of water ("blue") of the
    /// master copy its own number, so each has its own droplet list in the pools.
    void NumberLiquidBodies();
};
