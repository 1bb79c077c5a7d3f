#pragma once
// GameLoader: the boot scene. Shows the animated "LOADING" text and the
// progress bar while the game scene loads in the background.
#include <string>

#include "engine/scene/ComponentType.h"

class GameLoader : public qm::Component {
public:
    std::string text = "LOADING"; ///< what the loading label shows
    float fill = 0;               ///< the progress bar, 0 to 1
    std::string gameScene = "scenes/Game";
    /// The font the chosen language's interface needs, started loading early (empty: none).
    std::string preloadedFont;

    void Start() override;
    void LoadScene();
    static void Describe(qm::FieldTable<GameLoader>& f)
    {
        f.Field("gameScene", &GameLoader::gameScene).Method("LoadScene", &GameLoader::LoadScene);
    }
    /// The font file a language's interface is drawn with ("" for the default one).
    static std::string FontForLanguage(const std::string& language);

private:
    qm::Routine Load();
    qm::Routine AnimateText();
};
