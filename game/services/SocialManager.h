#pragma once
// SocialManager: sharing the game. On a phone a social network's app would post
// the link; on desktop there is none, so sharing is local: the share text with
// the game's link goes to the clipboard, a picture of the screen is saved in the
// player's pictures folder, and a message says so. Inviting friends needs a
// social network and says it is not available here. The login calls exist for
// the callers a phone build has, and do nothing on desktop.
//
// The link and texts are settings (settings/Social.json), never compiled in.
#include <functional>
#include <string>

#include "engine/scene/ComponentType.h"

namespace qm {
struct Image;
}

class SocialManager : public qm::Component {
public:
    static SocialManager* Instance;

    /// The outcome of a login, a share or a request, as a social network reports it.
    struct Result {
        bool ok = false;
        bool cancelled = false;
        std::string error;
    };

    std::string shareLink;
    std::string title = "Quillmoor";
    std::string description = "OMG This game is real now! Download now: ";
    bool savePicture = true;
    /// Where the last picture went ("" when none was saved).
    std::string lastPicture;

    /// Shares the game: copies the text and link, saves a picture of the screen, says so.
    void ShareLink();
    /// Invites friends: not available without a social network.
    void GameRequest();
    void Login();
    void Login(std::function<void(const Result&)> callback);
    void AuthCallback(const Result& result);
    void ShareCallback(const Result& result);
    void AppRequestCallbaack(const Result& result);
    void AppLinkCallback(const Result&) {}
    /// What the share puts on the clipboard.
    std::string ShareText() const { return description + shareLink; }

    void Awake() override;
    void OnDestroy() override;
    static void Describe(qm::FieldTable<SocialManager>& f);

private:
    /// Writes `image` as a PNG in the pictures folder; its path, or "" (logged) when it failed.
    static std::string SavePng(const qm::Image& image);
    void ShowShared(bool copied, const std::string& picture);
};
