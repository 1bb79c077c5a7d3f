/*
 * Shares the game by copying its link to the clipboard and, when enabled, saving a picture of the
 * screen. Awake claims the shared Instance and fills the link and texts from the settings file.
 * ShareLink copies first, then either shows the message at once or asks the renderer for the next
 * frame, whose callback saves the image and shows the message afterwards. Invitations and logins
 * reach no network: an invitation reports failure and tells the player so.
 */
#include "game/services/SocialManager.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "engine/core/Paths.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/localization/LocID.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/UIText.h"

SocialManager* SocialManager::Instance = nullptr;

namespace {
constexpr const char* SETTINGS = "settings/Social.json";

/// "quillmoor-20261224-173005.png" in the pictures folder, with "-2", "-3"... when taken.
std::string PicturePath()
{
    // The stamp is local time to the second, so two pictures within one second would get the same
    // name without the numbering below.
    const std::time_t t = std::chrono::system_clock::to_time_t(qm::WallClock::Now());
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path dir = qm::Paths::PicturesDir();
    std::filesystem::path p = dir / (std::string("quillmoor-") + stamp + ".png");
    // If the plain name and "-2" exist, the loop ends on "-3"; the bound on n ends the search at
    // "-99".
    for (int n = 2; std::filesystem::exists(p) && n < 100; ++n) p = dir / (std::string("quillmoor-") + stamp + "-" + std::to_string(n) + ".png");
    return p.string();
}
} // namespace

void SocialManager::Awake()
{
    // A later instance leaves before reading the settings, so the file does not fill its fields.
    if (Instance && Instance != this) return; // the services object of the first scene stays
    Instance = this;
    if (const auto text = qm::Resources::ReadText(SETTINGS)) {
        std::string why;
        // Text that fails to parse gives a value that is not an object, with the reason in `why`;
        // the reads below then change nothing.
        const nlohmann::json j = qm::ParseStrictJsonOrDiscarded(*text, &why); // a key given twice is refused
        auto read = [&](const char* key, std::string& out) {
            if (!j.is_object() || !j.contains(key)) return;
            if (j[key].is_string()) out = j[key].get<std::string>();
            else qm::Log::Error(SETTINGS, ": \"", key, "\" must be a text");
        };
        if (!j.is_object()) qm::Log::Error(SETTINGS, ": ", why.empty() ? "not a JSON object" : why);
        read("shareLink", shareLink);
        read("title", title);
        read("description", description);
        if (j.is_object() && j.contains("savePicture")) {
            if (j["savePicture"].is_boolean()) savePicture = j["savePicture"].get<bool>();
            else qm::Log::Error(SETTINGS, ": \"savePicture\" must be true or false");
        }
    } else {
        qm::Log::Error(SETTINGS, " not found: sharing has no link to share");
    }
    qm::Log::Info("social: no social network on this platform; sharing copies the game's link");
}

void SocialManager::OnDestroy()
{
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the first
    // one reachable.
    if (Instance == this) Instance = nullptr;
}

void SocialManager::ShareLink()
{
    // An empty link stops here without touching the clipboard.
    const bool copied = !shareLink.empty() && qm::Clipboard::SetText(ShareText());
    ShareCallback({copied, false, copied ? "" : (shareLink.empty() ? "no share link is set" : "the clipboard took nothing")});
    qm::Renderer* renderer = scene().FindSystem<qm::Renderer>();
    // Without a picture to take, the message appears at once with an empty path; otherwise the
    // capture callback shows it.
    if (!savePicture || !renderer || !renderer->Output()) return ShowShared(copied, "");
    // The picture is of the screen as the player sees it now, before the message covers it.
    renderer->CaptureNextFrame([self = qm::Ref<SocialManager>(this), copied](qm::Image image) {
        // The callback runs after ShareLink has returned, when this component may already be
        // destroyed.
        if (!self) return;
        self->ShowShared(copied, SavePng(image));
    });
}

// Returns the path written, or an empty string on failure, which ShowShared takes as having no
// picture to mention.
std::string SocialManager::SavePng(const qm::Image& image)
{
    const std::string path = PicturePath();
    std::string error;
    if (!image.SavePng(path, &error)) {
        qm::Log::Warn("social: could not save the picture ", path, ": ", error);
        return {};
    }
    qm::Log::Info("social: picture saved in ", path);
    return path;
}

void SocialManager::ShowShared(bool copied, const std::string& picture)
{
    // Overwritten on every share, so a share without a picture empties it.
    lastPicture = picture;
    // When the copy failed, the message is the share text itself, so the player can still read
    // what was to be copied.
    std::string message = copied ? UIText::Localized(nullptr, Loc::ID::Share::LinkCopiedText, "Link copied! Paste it anywhere to share the game.")
                                 : ShareText();
    if (!picture.empty()) {
        // Only the folder goes into the message; the full path is in the log and in lastPicture.
        const std::string folder = std::filesystem::path(picture).parent_path().string();
        message += "\n" + UIText::Format(UIText::Localized(nullptr, Loc::ID::Share::PictureSavedText, "Picture saved in {0}"), {folder});
    }
    if (MessagePanel::Instance) MessagePanel::Instance->SetUp(message, UIText::Localized(nullptr, Loc::ID::Message::TitleText, "MESSAGE"), false);
}

void SocialManager::GameRequest()
{
    AppRequestCallbaack({false, false, "inviting friends is not available on this platform"});
    if (MessagePanel::Instance) {
        MessagePanel::Instance->SetUp(UIText::Localized(nullptr, Loc::ID::Share::InviteUnavailableText, "Inviting friends is not available on this platform."),
                                      UIText::Localized(nullptr, Loc::ID::Message::TitleText, "MESSAGE"), false);
    }
}

// No social network to log in to here: the calls stay for the callers a phone build has.
void SocialManager::Login() {}
void SocialManager::Login(std::function<void(const Result&)>) {}
void SocialManager::AuthCallback(const Result&) {}

// Only logs the outcome; what the player sees comes from ShowShared.
void SocialManager::ShareCallback(const Result& result)
{
    if (result.ok) qm::Log::Info("ShareLink success!");
    else qm::Log::Info("ShareLink Error: ", result.error);
}

void SocialManager::AppRequestCallbaack(const Result& result)
{
    if (result.ok) qm::Log::Info("request success!");
    else qm::Log::Info("request Error: ", result.error);
}

void SocialManager::Describe(qm::FieldTable<SocialManager>& f)
{
    // The link and the texts are not registered here because Awake reads them from the settings
    // file; savePicture is registered and can be set by that file too.
    f.Field("savePicture", &SocialManager::savePicture)
        .Method("ShareLink", &SocialManager::ShareLink)
        .Method("GameRequest", &SocialManager::GameRequest);
}

QM_COMPONENT(SocialManager)
