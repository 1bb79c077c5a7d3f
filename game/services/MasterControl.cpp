#include "game/services/MasterControl.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/RewardedAds.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

MasterControl* MasterControl::Instance = nullptr;

void MasterControl::Awake()
{
    lowMemoryListener_ = qm::Application::OnLowMemory([] { qm::Log::Info("low memory"); });
    if (Instance && Instance != this) {
        scene().Destroy(&object()); // the first one stays for the whole run
        return;
    }
    Instance = this;
    object().DontDestroyOnLoad();
}

void MasterControl::Start() { Init(); }

void MasterControl::OnDestroy()
{
    qm::Application::RemoveListener(lowMemoryListener_);
    if (Instance == this) Instance = nullptr;
}

void MasterControl::Init()
{
    if (isInit) return;
    isInit = true;
}

void MasterControl::ShowRewardedAd(std::function<void(bool)> callback)
{
    rewardCallBack = std::move(callback);
    qm::RewardedAds::Provider().Show(scene(), [self = qm::Ref<MasterControl>(this)](bool watched) {
        if (!self) return;
        if (watched) self->OnRewardedAd();
        else self->OnFail();
    });
}

void MasterControl::OnRewardedAd()
{
    if (!rewardCallBack) return;
    qm::Log::Info("ON REWARD CALLBACK");
    auto callback = std::move(rewardCallBack);
    rewardCallBack = nullptr;
    callback(true);
}

void MasterControl::OnFail()
{
    if (!rewardCallBack) return;
    auto callback = rewardCallBack; // stays pending: a later reward still reaches it
    callback(false);
}

bool MasterControl::ShowInterstitialAd(Panel*) { return false; }

void MasterControl::OpenURL(const std::string& link) { qm::Application::OpenLink(link); }

void MasterControl::Describe(qm::FieldTable<MasterControl>& f) { f.Method("ToStore", &MasterControl::ToStore); }

QM_COMPONENT(MasterControl)
