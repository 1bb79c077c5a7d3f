/*
 * Keeps the boot screen moving while the game scene loads. Start launches two routines:
 * AnimateText writes text, Load writes fill, and LateUpdate copies both to the label and the bar.
 * Load holds the finished scene back until the bar has filled, then lets it replace this one.
 */
#include "game/core/GameLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/store/PrefStore.h"

using namespace qm;

void GameLoader::Start()
{
    StartRoutine(Load());
    StartRoutine(AnimateText());
}

void GameLoader::LateUpdate()
{
    if (label) label->text = text;
    if (barFill) {
        const float w = barWidth * std::clamp(fill, 0.0f, 1.0f);
        barFill->size.x = w;
        barFill->SetEnabled(w > 0.001f);
        Vec3 p = barFill->node().LocalPosition();
        // Keeps the left edge still while the centred sprite grows. At half of a width of 6, w is
        // 3 and x is -1.5, so the edge stays at -3. This overwrites the bar's own local x.
        p.x = (w - barWidth) / 2;
        barFill->node().SetLocalPosition(p);
    }
}

void GameLoader::LoadScene() { StartRoutine(Load()); }

std::string GameLoader::FontForLanguage(const std::string& language)
{
    if (language == "vi" || language == "ru") return "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    if (language == "in") return "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";
    if (language == "jp" || language == "kr") return "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    return {};
}

// The face only has meaning within the file FontForLanguage names: Japanese and Korean share one
// collection, and Korean takes its second face.
int GameLoader::FontFaceForLanguage(const std::string& language) { return language == "kr" ? 1 : 0; }

Routine GameLoader::AnimateText()
{
    static const char* const FRAMES[] = {"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING..", "LOADING."};
    for (;;) {
        // Tested once per round of six texts, so the animation can run up to 0.9 seconds after the
        // object is disabled.
        if (!isActiveAndEnabled()) co_return;
        for (const char* f : FRAMES) {
            text = f;
            co_await Seconds(0.15f);
        }
    }
}

Routine GameLoader::Load()
{
    co_await Seconds(0.1f);
    const std::string language = Prefs::GetString("Language", "en");
    preloadedFont = FontForLanguage(language);
    if (!preloadedFont.empty() && !GlyphCache::Shared().Preload(preloadedFont, FontFaceForLanguage(language)))
        Log::Warn("loading: the font of language ", language, " (", preloadedFont, ") cannot be opened");
    auto t = Resources::TryLoadTemplate(gameScene);
    if (!t) co_return; // logged; the boot screen stays rather than showing a broken game
    auto load = scene().LoadSceneAsync(t);
    // Set before the first wait, so the scene cannot open while the bar is still filling.
    load->allowSceneActivation = false;
    fill = 0;
    float timer = 0;
    while (load->Progress() < 0.9f) {
        fill = load->Progress();
        timer += Time::DeltaTime();
        co_await NextFrame();
    }
    // The bar takes at least two seconds in all, whatever the load took.
    const float remaining = 2.0f - timer;
    timer = 0;
    // After a load of 0.5 seconds, 1.5 remain, and halfway through them the bar stands at 0.45 +
    // 0.55 * 0.5 = 0.725. A load of two seconds or more skips the loop, so the division never sees
    // zero.
    while (timer < remaining) {
        // A load that took several frames may have filled the bar past 0.45: it holds there
        // rather than jumping back.
        fill = std::max(fill, 0.45f + 0.55f * timer / remaining);
        timer += Time::DeltaTime();
        co_await NextFrame();
    }
    fill = 1;
    co_await Seconds(0.3f);
    load->allowSceneActivation = true;
}

QM_COMPONENT(GameLoader)
