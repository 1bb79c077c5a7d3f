#pragma once
// GameLoader: the boot scene. Shows the animated "LOADING" text and the
// progress bar while the game scene loads in the background.
#include <string>

#include "engine/render/Label.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"

class GameLoader : public qm::Component {
public:
    std::string text = "LOADING"; ///< what the loading label shows
    float fill = 0;               ///< the progress bar, 0 to 1
    std::string gameScene = "scenes/Game";
    /// The font the chosen language's interface needs, started loading early (empty: none).
    std::string preloadedFont;
    /// Where the text and the bar show (either may be missing).
    qm::Ref<qm::Label> label;
    qm::Ref<qm::SpriteView> barFill; ///< a sliced sprite, centred on its object, grown from the left edge
    float barWidth = 6;              ///< world width of the full bar

    void Start() override;
    void LateUpdate() override;
    void LoadScene();
    static void Describe(qm::FieldTable<GameLoader>& f)
    {
        f.Field("gameScene", &GameLoader::gameScene).Field("label", &GameLoader::label).Field("barFill", &GameLoader::barFill);
        f.Field("barWidth", &GameLoader::barWidth).Method("LoadScene", &GameLoader::LoadScene);
    }
    /// The font file a language's interface is drawn with ("" for the default one).
    static std::string FontForLanguage(const std::string& language);
    /// The face of that file the language uses (its collections hold several).
    static int FontFaceForLanguage(const std::string& language);

private:
    qm::Routine Load();
    qm::Routine AnimateText();
};
