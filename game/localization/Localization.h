#pragma once
// Localization: the texts of the interface in the current language. Owns the
// language settings, the vocabularies and each language's default font,
// answers look-ups by key, switches the language and tells its subscribers.
//
// One instance lives in the game scene on its own object, which moves to the
// top level and is kept across scene loads. Every static call works before that object has started: the
// instance is then made at once (on a new "Localization" object of the current
// scene, or by adopting the scene's own one). A second service object removes
// itself when it starts.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "game/localization/FontAsset.h"
#include "game/localization/ILocalizationFontManager.h"
#include "game/localization/ILocalizationVocabularyManager.h"
#include "game/localization/ILocalizedLabel.h"
#include "game/localization/LanguageInfo.h"
#include "game/localization/RuntimeVocabularyEntry.h"

class Localization : public qm::Component {
public:
    /// Identifies one subscription to the language switch.
    using SwitchToken = std::uint64_t;

    /// The text of key `id` in the current language. Leading and trailing "/" of `id` are ignored and
    /// every "|" of the text becomes a line break. A key the vocabulary lacks gives `defaultText` (with
    /// empty ID and font name), without a log line. `label`, when given, takes the current default font.
    /// Before any switch, the first look-up switches to the stored "Language" (or, when that is not a
    /// configured language, to the first configured one).
    static RuntimeVocabularyEntry GetEntry(ILocalizedLabel* label, std::string_view id, std::string_view defaultText = {});
    /// The current language's default font; nullopt until a language with a font has been switched to.
    static std::optional<FontAsset> CurrentDefaultFont();
    /// The current language code; empty before the first switch.
    static std::string CurrentLanguage();
    /// Makes `code` the interface language and calls every subscriber once, in subscription order, even
    /// when `code` is already current. A language without a vocabulary is logged and leaves every
    /// look-up at its default text; one without a font is logged and keeps the previous font.
    /// Does not store "Language" (the language panel does).
    static void SwitchLanguage(const std::string& code);
    /// Subscribes `action` to every later switch. Subscribers added during a switch are first called at
    /// the next one; one removed during a switch is not called any more.
    static SwitchToken AddOnSwitchLanguageDelegate(std::function<void()> action);
    /// Ends a subscription; unknown or spent tokens do nothing. Never makes an instance.
    static void RemoveOnSwitchLanguageDelegate(SwitchToken token);
    /// A font by name (for the renderer: file and face), or nullopt.
    static std::optional<FontAsset> GetFont(std::string_view name);
    /// The configured languages, in order.
    static std::vector<LanguageInfo> LanguageSettings();

    /// Loads the configuration and the managers; runs once (0.5 s after the service object starts, or
    /// at the first static call before that).
    void Init();

    void Start() override;
    void OnDestroy() override;
    static void Describe(qm::FieldTable<Localization>& f);

private:
    struct Subscriber {
        SwitchToken token;
        std::function<void()> action;
    };

    /// The instance, made or adopted on demand; nullptr only when there is no scene at all.
    static Localization* Get();
    RuntimeVocabularyEntry Lookup(ILocalizedLabel* label, std::string_view id, std::string_view defaultText);
    void Switch(const std::string& code);
    std::string StartLanguage() const;
    template <class I, class D> I* MakeManager(const std::string& typeName, std::unique_ptr<D> fallback, std::unique_ptr<I>& owned);

    static qm::Ref<Localization> instance_;
    static SwitchToken nextToken_;

    bool initialized_ = false;
    bool switched_ = false;
    bool reportedEmpty_ = false;
    std::vector<LanguageInfo> _languageSettings;
    std::unique_ptr<ILocalizationFontManager> ownedFontManager_;
    std::unique_ptr<ILocalizationVocabularyManager> ownedVocabularyManager_;
    ILocalizationFontManager* fontManager_ = nullptr;
    ILocalizationVocabularyManager* vocabularyManager_ = nullptr;
    std::string _currentLanguage;
    std::optional<FontAsset> _currentDefaultFont;
    const VocabularyMap* _currentVacabularies = nullptr;
    std::vector<Subscriber> _onSwitchLanguage;
};
