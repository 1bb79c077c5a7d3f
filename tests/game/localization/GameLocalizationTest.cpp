// The service in the running game scene, with the shipped vocabularies.
#include <gtest/gtest.h>

#include "engine/store/PrefStore.h"
#include "game/core/Controller.h"
#include "game/localization/Localization.h"
#include "game/localization/SystemLocale.h"
#include "support/GameFixture.h"

using namespace qm;

class GameLocalization : public test::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Set before StartGame, because the device's language is read when the service first
        // starts.
        SystemLocale::SetProvider([] { return std::string("ru_RU.UTF-8"); });
    }
    void TearDown() override
    {
        // The mode names are shared by every scene: leave them in English.
        if (Controller::Instance) Localization::SwitchLanguage("en");
        // Takes the Russian provider away again so that later tests do not see it. The switch to
        // English above has to come before the base TearDown, while the game still exists.
        SystemLocale::SetProvider({});
        GameFixture::TearDown();
    }
};

TEST_F(GameLocalization, AFirstRunOnARussianDeviceNamesTheModesInRussianAndFollowsEverySwitch)
{
    StartGame();
    EXPECT_EQ(Prefs::GetString("Language"), "ru");
    // The names are static and are rewritten at each switch, so the checks read a different index
    // after each one: 0 and 3 in Russian, 1 in Japanese, 4 in English.
    EXPECT_EQ(Controller::MODE_NAMES[0], "ОБЫЧНЫЙ РЕЖИМ");
    EXPECT_EQ(Controller::MODE_NAMES[3], "РЕЖИМ БЛОКОВ");

    Localization::SwitchLanguage("jp");
    EXPECT_EQ(Controller::MODE_NAMES[1], "トレジャーモード");
    Localization::SwitchLanguage("en");
    EXPECT_EQ(Controller::MODE_NAMES[4], "SWORD MODE");

    SceneObject* service = scene->Find("Localization");
    ASSERT_TRUE(service) << "the game scene's service sits at the top level";
    EXPECT_TRUE(service->IsPersistent());
}
