/*
 * Keeps one localization service alive across scenes and answers requests for texts, fonts and
 * languages through static calls. Apart from unsubscribing, these calls go through Get, which
 * finds or creates the instance and initializes it if Start's timer has not done so yet. Init sets
 * up the font and vocabulary managers but picks no language; the first look-up does that through
 * Switch, unless SwitchLanguage came earlier. Switch sets the vocabulary, language and font that
 * later look-ups read, and then tells the subscribers.
 */
#include "game/localization/Localization.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "game/localization/DefaultFontManager.h"
#include "game/localization/DefaultVocabularyManager.h"
#include "game/localization/LocalizationConfig.h"
#include "game/localization/VocabulariesAsset.h"

using namespace qm;

namespace {
const std::string FALLBACK_LANGUAGE = "en";
} // namespace

Ref<Localization> Localization::instance_;
// Shared by all instances and starting at 1: a later instance does not reuse a token, and 0 is
// left to mean no subscription.
Localization::SwitchToken Localization::nextToken_ = 1;

// ---- the instance ----

Localization* Localization::Get()
{
    if (Localization* l = instance_.Get()) {
        if (!l->initialized_) l->Init();
        return l;
    }
    if (!Scene::HasCurrent()) {
        Log::Error("Localization: no scene to keep the service in; texts fall back to their defaults");
        return nullptr;
    }
    Scene& scene = Scene::Current();
    // The scene's own service object may exist without having started yet: take that one.
    Localization* l = scene.FindComponent<Localization>(true);
    if (!l) l = scene.CreateObject("Localization")->AddComponent<Localization>();
    // Set before Init, so that a call to Get from inside Init finds this instance instead of
    // creating another.
    instance_ = l;
    l->Init();
    return l;
}

void Localization::Start()
{
    if (!instance_) {
        instance_ = this;
        Invoke("Init", 0.5f);
    } else if (instance_.Get() != this) {
        Log::Info("Localization: a second service object removes itself (", object().Path(), ")");
        Destroy(&object());
    }
}

void Localization::OnDestroy()
{
    if (instance_.Get() == this) instance_.Reset();
}

// Returns the manager to use. A configured type becomes a component of this object and `owned`
// stays empty; otherwise the built-in one moves into `owned`, which keeps it alive behind the
// returned pointer.
template <class I, class D>
I* Localization::MakeManager(const std::string& typeName, std::unique_ptr<D> fallback, std::unique_ptr<I>& owned)
{
    if (!typeName.empty()) {
        const ComponentType* type = ComponentType::Find(typeName);
        Component* c = type && type->create ? object().AddComponent(*type) : nullptr;
        if (auto* manager = dynamic_cast<I*>(c)) return manager;
        if (c) Destroy(c);
        Log::Error("Localization: manager type ", typeName, type ? " is not a manager of that kind" : " not found",
                   "; the built-in one is used");
    }
    owned = std::move(fallback);
    return owned.get();
}

void Localization::Init()
{
    if (initialized_) return;
    // Set first, so that a call coming back through Get during the set-up does not start it again.
    initialized_ = true;
    // Only top-level objects outlive their scene: the service leaves the scene's tree for the top.
    if (node().Parent()) node().SetParent(nullptr);
    object().DontDestroyOnLoad();

    LocalizationConfig config = LocalizationConfig::Load().value_or(LocalizationConfig{});
    _languageSettings = config._languageSettings;
    fontManager_ = MakeManager<ILocalizationFontManager>(
        config._customFontManager, std::make_unique<DefaultFontManager>(config._allFonts, config._languageSettings),
        ownedFontManager_);
    vocabularyManager_ = MakeManager<ILocalizationVocabularyManager>(
        config._customVocabularyManager, std::make_unique<DefaultVocabularyManager>(), ownedVocabularyManager_);
    if (!config._customSpriteManager.empty()) {
        Log::Error("Localization: sprite manager ", config._customSpriteManager, " not found; sprites load by path");
    }
    fontManager_->Init();
    // The built-in manager may store the first-run choice here, so this must come before
    // StartLanguage reads "Language".
    vocabularyManager_->Init();
}

// ---- look-ups and switching ----

std::string Localization::StartLanguage() const
{
    const std::string stored = PrefStore::HasMain() ? Prefs::GetString("Language", "en") : std::string("en");
    const bool known = std::any_of(_languageSettings.begin(), _languageSettings.end(),
                                   [&](const LanguageInfo& l) { return l.Language == stored; });
    // front() needs a non-empty list, which Lookup checks before it calls. With "en" and "jp"
    // configured in that order, a stored "fr" gives "en".
    return known ? stored : _languageSettings.front().Language;
}

RuntimeVocabularyEntry Localization::Lookup(ILocalizedLabel* label, std::string_view id, std::string_view defaultText)
{
    if (!switched_) {
        if (_languageSettings.empty()) {
            if (!reportedEmpty_) Log::Error("Language settings are empty!");
            reportedEmpty_ = true;
        } else {
            Switch(StartLanguage());
        }
    }
    // The font is set even when the key turns out to be missing, so the default text is drawn with
    // it too.
    if (label && _currentDefaultFont) label->SetFont(_currentDefaultFont->Name);
    if (_currentVacabularies) {
        auto it = _currentVacabularies->find(std::string(VocabulariesAsset::TrimKey(id)));
        if (it != _currentVacabularies->end()) {
            // Works on a copy, so the vocabulary keeps its own text: "A|B" becomes two lines here
            // and stays "A|B" in the map.
            RuntimeVocabularyEntry entry = it->second;
            std::replace(entry.Content.begin(), entry.Content.end(), '|', '\n');
            return entry;
        }
    }
    return {{}, std::string(defaultText), {}};
}

void Localization::Switch(const std::string& asked)
{
    Log::Info("SWICH ", asked);
    // Set before the subscribers are told: one that looks up a text comes back into Lookup, which
    // must not switch again.
    switched_ = true;
    std::string code = asked;
    _currentVacabularies = vocabularyManager_->GetByLanguage(code);
    if (!_currentVacabularies) {
        Log::Error("Can not find language [", code, "]");
        // A language without texts (a stored code this version does not ship) reads as English
        // rather than leaving every label blank.
        if (code != FALLBACK_LANGUAGE) {
            if (const auto* english = vocabularyManager_->GetByLanguage(FALLBACK_LANGUAGE)) {
                Log::Warn("language [", code, "] shows English texts");
                // From here on English is the current language too, so its font is chosen and
                // CurrentLanguage reports "en".
                code = FALLBACK_LANGUAGE;
                _currentVacabularies = english;
            }
        }
    }
    _currentLanguage = code;
    if (const FontAsset* font = fontManager_->GetLanguageDefaultFont(code)) {
        _currentDefaultFont = *font;
    } else {
        Log::Warn("Can not find font for language [", code, "], use arial");
    }
    // Subscribers may subscribe and unsubscribe while they are told.
    const std::vector<Subscriber> told = _onSwitchLanguage;
    for (const Subscriber& s : told) {
        // The copy may be out of date: with tokens 1, 2 and 3, if 1 removes 2, then 2 is skipped.
        // One added meanwhile is not in the copy and waits for the next switch.
        const bool live = std::any_of(_onSwitchLanguage.begin(), _onSwitchLanguage.end(),
                                      [&](const Subscriber& x) { return x.token == s.token; });
        if (!live) continue;
        try {
            s.action();
        } catch (const std::exception& e) {
            Log::Error("Localization: a language-switch subscriber failed: ", e.what());
        }
    }
}

// ---- static calls ----

RuntimeVocabularyEntry Localization::GetEntry(ILocalizedLabel* label, std::string_view id, std::string_view defaultText)
{
    if (Localization* l = Get()) return l->Lookup(label, id, defaultText);
    return {{}, std::string(defaultText), {}};
}

std::optional<FontAsset> Localization::CurrentDefaultFont()
{
    Localization* l = Get();
    return l ? l->_currentDefaultFont : std::nullopt;
}

std::string Localization::CurrentLanguage()
{
    // Get does not choose a language; that waits for the first look-up or switch.
    Localization* l = Get();
    return l ? l->_currentLanguage : std::string();
}

void Localization::SwitchLanguage(const std::string& code)
{
    if (Localization* l = Get()) l->Switch(code);
}

Localization::SwitchToken Localization::AddOnSwitchLanguageDelegate(std::function<void()> action)
{
    Localization* l = Get();
    if (!l || !action) return 0;
    const SwitchToken token = nextToken_++;
    l->_onSwitchLanguage.push_back({token, std::move(action)});
    return token;
}

void Localization::RemoveOnSwitchLanguageDelegate(SwitchToken token)
{
    // Reads instance_ directly, because Get could create a new service just to unsubscribe from
    // it, for instance while a scene is closing.
    Localization* l = instance_.Get();
    if (!l) return;
    std::erase_if(l->_onSwitchLanguage, [token](const Subscriber& s) { return s.token == token; });
}

std::optional<FontAsset> Localization::GetFont(std::string_view name)
{
    Localization* l = Get();
    const FontAsset* f = l ? l->fontManager_->GetFont(name) : nullptr;
    return f ? std::optional<FontAsset>(*f) : std::nullopt;
}

std::vector<LanguageInfo> Localization::LanguageSettings()
{
    Localization* l = Get();
    return l ? l->_languageSettings : std::vector<LanguageInfo>{};
}

void Localization::Describe(FieldTable<Localization>& f) { f.Method("Init", &Localization::Init); }

QM_COMPONENT(Localization)
