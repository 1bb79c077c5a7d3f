/*
 * Builds the advert card out of scene objects and runs its countdown until one answer is given.
 * Show assembles the card and hands the label, the bar and the callback to a RewardedAdPanel on
 * the root. From then on the panel's Update moves the time on each frame, and the countdown, the
 * back key and the cross all end in Finish, which answers the callback. The provider keeps no
 * record of an open card: it finds it by the root's name.
 */
#include "engine/platform/LocalRewardedAd.h"

#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace qm {
namespace {
constexpr const char* ROOT = "RewardedAd";

// A sprite that fails to load is logged and comes back empty, so Show can test it and pick a plain
// colour; the advert still opens.
Sprite TryLoad(const std::string& name)
{
    try {
        return Sprite::Load(name);
    } catch (const std::exception& e) {
        Log::Warn("rewarded advert: ", e.what());
        return {};
    }
}

RectTransform& Rect(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size)
{
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return *rt;
}

UIImage& MakeImage(SceneObject& o, const Sprite& sprite, Rgba color, ImageType type = ImageType::Simple)
{
    auto* img = o.AddComponent<UIImage>();
    img->sprite = sprite;
    img->color = color;
    img->type = type;
    return *img;
}

UILabel& Text(SceneObject& o, const std::string& text, float size, Rgba color)
{
    auto* l = o.AddComponent<UILabel>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->wrap = true;
    l->autoSize = true;
    // Auto-sizing may shrink the text to half its size at most: the 76 of the title to 38, the 220
    // of the countdown to 110.
    l->minFontSize = size * 0.5f;
    return *l;
}
} // namespace

void LocalRewardedAd::Show(Scene& scene, Done done)
{
    // A second request takes the card on screen over.
    if (SceneObject* open = scene.Find(ROOT)) {
        if (auto* panel = open->GetComponent<RewardedAdPanel>()) {
            // Only the callback changes hands: the old one is dropped without a call, and the
            // countdown goes on from where it stands.
            panel->done = std::move(done);
            return;
        }
    }
    const Sprite flat = TryLoad(flatSprite);
    SceneObject* root = scene.CreateObject(ROOT);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->overlayOrder = 10000;
    Rect(*root, {0, 0}, {1, 1}, {}, {});

    SceneObject* dim = scene.CreateObject("Dim", &root->node());
    Rect(*dim, {0, 0}, {1, 1}, {}, {});
    MakeImage(*dim, flat, {0.02f, 0.03f, 0.06f, 0.94f});

    SceneObject* card = scene.CreateObject("Card", &root->node());
    Rect(*card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1000}).safeArea = true;
    const Sprite cardArt = TryLoad(cardSprite);
    if (cardArt) MakeImage(*card, cardArt, Rgba::White(), ImageType::Sliced).borderScale = 1.25f;
    else MakeImage(*card, flat, {0.95f, 0.92f, 0.85f, 1});

    SceneObject* title = scene.CreateObject("Title", &card->node());
    Rect(*title, {0.5f, 1}, {0.5f, 1}, {0, -170}, {720, 130});
    Text(*title, "Reward video", 76, {0.29f, 0.16f, 0.07f, 1});

    SceneObject* screen = scene.CreateObject("Screen", &card->node());
    Rect(*screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {680, 420});
    MakeImage(*screen, flat, {0.13f, 0.16f, 0.24f, 1});
    SceneObject* count = scene.CreateObject("Countdown", &screen->node());
    Rect(*count, {0, 0}, {1, 1}, {}, {});
    UILabel& countLabel = Text(*count, "", 220, {1, 0.86f, 0.35f, 1});
    countLabel.outlineColor = {0.1f, 0.05f, 0, 1};
    countLabel.outlineWidth = 6;

    SceneObject* track = scene.CreateObject("BarTrack", &card->node());
    Rect(*track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -260}, {680, 40});
    MakeImage(*track, flat, {0.55f, 0.45f, 0.33f, 1});
    SceneObject* barObj = scene.CreateObject("Bar", &track->node());
    Rect(*barObj, {0, 0}, {1, 1}, {}, {});
    UIImage& bar = MakeImage(*barObj, flat, {0.45f, 0.78f, 0.27f, 1}, ImageType::Filled);
    bar.fillAmount = 0;

    SceneObject* note = scene.CreateObject("Note", &card->node());
    Rect(*note, {0.5f, 0}, {0.5f, 0}, {0, 130}, {720, 110});
    Text(*note, "Watch to the end to get your reward", 44, {0.35f, 0.22f, 0.1f, 1});

    // A child of the root, not of the card, so it is anchored to the corner of the screen.
    SceneObject* close = scene.CreateObject("AdClose", &root->node());
    Rect(*close, {1, 1}, {1, 1}, {-110, -110}, {130, 130});
    const Sprite cross = TryLoad(closeSprite);
    MakeImage(*close, cross ? cross : flat, cross ? Rgba::White() : Rgba{0.8f, 0.2f, 0.15f, 1});
    auto* button = close->AddComponent<Button>();

    auto* panel = root->AddComponent<RewardedAdPanel>();
    // A copy: changing the provider's duration later leaves an open card as it is.
    panel->duration = duration;
    panel->done = std::move(done);
    panel->countdown = &countLabel;
    panel->bar = &bar;
    button->AddListener([p = Ref<RewardedAdPanel>(panel)] {
        if (p) p->CloseEarly();
    });
    Log::Info("rewarded advert: shown for ", duration, " s");
}

bool LocalRewardedAd::IsShowing(const Scene& scene) const { return scene.Find(ROOT) != nullptr; }

void RewardedAdPanel::Update()
{
    if (finished_) return;
    // Checked before the clock, so a back press on the very frame the time runs out still answers
    // false.
    if (InputSystem* input = scene().FindSystem<InputSystem>(); input && input->BackWentDown()) {
        input->ConsumeBack();
        Finish(false);
        return;
    }
    elapsed_ += Time::UnscaledDeltaTime();
    const float left = std::max(0.0f, Remaining());
    // Rounded up: with 5 s to run, the label reads 5 at 0.1 s and 1 at 4.2 s, and 0 only once the
    // time is over.
    if (countdown) countdown->text = std::to_string(static_cast<int>(std::ceil(left)));
    // A duration of zero or less skips the division, shows a full bar and finishes as watched in
    // this same Update.
    if (bar) bar->fillAmount = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1;
    if (left <= 0) Finish(true);
}

// The first call settles the outcome and later ones return at once, so the callback can't be
// answered twice. It is moved into a local before it runs, so the call doesn't depend on the
// panel's own field.
void RewardedAdPanel::Finish(bool watched)
{
    if (finished_) return;
    finished_ = true;
    Log::Info("rewarded advert: ", watched ? "watched" : "closed early");
    scene().Destroy(&object());
    // Answered last: the callback may well ask for another advert.
    if (auto d = std::move(done)) d(watched);
}

void RewardedAdPanel::Describe(FieldTable<RewardedAdPanel>& f)
{
    f.Field("duration", &RewardedAdPanel::duration).Method("CloseEarly", &RewardedAdPanel::CloseEarly);
}

QM_COMPONENT(RewardedAdPanel)

} // namespace qm
