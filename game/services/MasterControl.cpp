#include "game/services/MasterControl.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/RewardedAds.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/Controller.h"
#include "game/services/AnalyticsManager.h"

MasterControl* MasterControl::Instance = nullptr;

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
} // namespace

void MasterControl::Awake()
{
    lowMemoryListener_ = qm::Application::OnLowMemory([self = qm::Ref<MasterControl>(this)] {
        if (self) self->OnLowMemory();
    });
    if (Instance && Instance != this) {
        scene().Destroy(&object()); // the first one stays for the whole run
        return;
    }
    Instance = this;
    object().DontDestroyOnLoad();
    analyticsManager = GetComponent<AnalyticsManager>();
    settings = ConnectivitySettings::Load();
    hosts = settings.hosts;
    bestHost = hosts.empty() ? std::string() : hosts.front();
    focusListener_ = qm::Application::OnFocus([self = qm::Ref<MasterControl>(this)](bool focus) {
        if (self) self->OnApplicationFocus(focus);
    });
    StartRoutine(SearchBestHost());
}

void MasterControl::Start()
{
    if (Instance != this) return;
    // Only objects at the top of the scene outlive a scene load; the scene is built by now, so
    // leaving the parent disturbs no one walking its children.
    if (node().Parent()) node().SetParent(nullptr, true);
    Init();
    if (checkOnStart) CheckInternet([](bool) {}, false);
}

void MasterControl::OnDestroy()
{
    qm::Application::RemoveListener(lowMemoryListener_);
    qm::Application::RemoveListener(focusListener_);
    if (waitingShown_ > 0) HideWaiting();
    if (Instance == this) Instance = nullptr;
}

void MasterControl::Init()
{
    if (isInit) return;
    isInit = true;
    qm::RewardedAds::Provider(); // the advertising layer, ready before the first offer
    if (analyticsManager) analyticsManager->Init();
}

void MasterControl::OnApplicationFocus(bool focus)
{
    if (!focus) return;
    qm::Log::Info("---------------------- FOCUS: CHECK INTERNET ");
    CheckInternet([](bool) {}, false);
}

// Nothing here collects garbage; what can go is the cache of parsed templates, which the
// next load reads again. Templates in use stay alive through their owners.
void MasterControl::OnLowMemory()
{
    qm::Log::Info("low memory: letting go of what can be read again");
    qm::Resources::Forget();
}

void MasterControl::CheckInternet(std::function<void(bool)> action, bool useWaitingUI)
{
    if (!action) action = [](bool) {};
    StartRoutine(DoCheck(std::move(action), useWaitingUI));
}

qm::Routine MasterControl::SearchBestHost()
{
    int shortest = INT_MAX;
    for (const std::string& host : hosts) {
        qm::NetHandle ping = qm::Network::Ping(host, settings.pingPort, PING_BUDGET);
        const float start = qm::Time::RealtimeSinceStartup();
        while (!ping->done && qm::Time::RealtimeSinceStartup() - start < PING_BUDGET) co_await qm::NextFrame();
        ping->cancel = true;
        if (ping->done && ping->ok && ping->milliseconds < shortest) {
            shortest = ping->milliseconds;
            bestHost = host;
        }
    }
    qm::Log::Info("Ping Host: ", bestHost);
}

qm::Routine MasterControl::DoCheck(std::function<void(bool)> action, bool useWaitingUI)
{
    ++runningChecks_;
    bool waitingShown = false;
    struct End { // whatever way the check ends (even stopped), it lets go of the waiting panel
        MasterControl& mc;
        bool& shown;
        ~End()
        {
            --mc.runningChecks_;
            if (shown && --mc.waitingShown_ == 0) mc.HideWaiting();
        }
    } end{*this, waitingShown};

    co_await qm::RealSeconds(CHECK_DELAY);
    if (bestHost.empty() || !qm::Network::Reachable(bestHost)) {
        qm::Log::Info("no network reaches ", bestHost.empty() ? "any host" : bestHost);
        isConnected = false;
        action(false);
        co_return;
    }
    const std::string host = bestHost;
    qm::NetHandle ping = qm::Network::Ping(host, settings.pingPort, PING_BUDGET);
    const float start = qm::Time::RealtimeSinceStartup();
    while (!ping->done && qm::Time::RealtimeSinceStartup() - start < PING_BUDGET) {
        if (useWaitingUI && !waitingShown && qm::Time::RealtimeSinceStartup() - start >= WAIT_UI_AFTER) ShowWaiting(&waitingShown);
        co_await qm::NextFrame();
    }
    ping->cancel = true;
    const bool done = ping->done && ping->ok;
    qm::Log::Info("IS DONE: ", TrueFalse(done), " ", done ? ping->milliseconds : -1, " ", host);
    if (!done) {
        isConnected = false;
        action(false);
        co_return;
    }

    qm::NetRequestOptions o;
    o.timeoutSeconds = settings.requestTimeout;
    qm::NetHandle page = qm::Network::Get(settings.searchPage, o);
    co_await WaitForPage(page, "1: ", useWaitingUI, true, &waitingShown);
    if (page->bytes > 0) co_return action(true);

    page = qm::Network::Get(settings.securePage, o);
    co_await WaitForPage(page, "2 : ", false, true, &waitingShown);
    if (page->bytes > 0) co_return action(true);

    page = qm::Network::Get(settings.securePage, o);
    co_await WaitForPage(page, "3 : ", false, false, &waitingShown);
    if (page->bytes > 0) co_return action(true);

    page = qm::Network::Get(settings.timeService, o);
    co_await WaitForPage(page, "4 : ", false, false, &waitingShown);
    action(page->bytes > 0);
}

// A budgeted wait ends when the answer is complete, when more than a byte of it has come, or when
// WEB_BUDGET seconds of game time have gone; an unbudgeted one waits for the request to end (its
// own time limit bounds it). A request still going when the wait ends is called off.
qm::Routine MasterControl::WaitForPage(qm::NetHandle request, const char* label, bool useWaitingUI, bool budgeted, bool* waitingShown)
{
    float left = WEB_BUDGET;
    while (!request->done && (!budgeted || (request->bytes <= 1 && left > 0))) {
        if (useWaitingUI && !*waitingShown && left < WEB_BUDGET - WAIT_UI_AFTER) ShowWaiting(waitingShown);
        co_await qm::NextFrame();
        left -= qm::Time::DeltaTime();
    }
    request->cancel = true;
    if (request->done && !request->ok) qm::Log::Info("connectivity: ", request->error);
    qm::Log::Info(label, request->bytes.load());
}

void MasterControl::ShowWaiting(bool* shown)
{
    *shown = true;
    ++waitingShown_;
    if (Controller::Instance && Controller::Instance->pleaseWaitPanel) Controller::Instance->pleaseWaitPanel->SetActive(true);
}

void MasterControl::HideWaiting()
{
    if (Controller::Instance && Controller::Instance->pleaseWaitPanel) Controller::Instance->pleaseWaitPanel->SetActive(false);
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

bool MasterControl::CheckAppInstallation(const std::string&) const { return false; }

void MasterControl::Describe(qm::FieldTable<MasterControl>& f)
{
    f.Method("ToStore", &MasterControl::ToStore);
}

QM_COMPONENT(MasterControl)
