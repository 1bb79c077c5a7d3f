// The screen a scene is laid out on: how far the world view widens at each shape
// and inset, and how the player's safe-area setting is read.
#include <gtest/gtest.h>

#include "engine/render/ScreenLayout.h"

using namespace qm;

namespace {

TEST(ScreenFit, TheReferenceScreenKeepsTheReferenceSizesAndInsetsOnlyEverWidenTheView)
{
    ScreenLayout layout;
    EXPECT_EQ(layout.WorldFit(), 1.0f) << "9:16 without insets: camera size 5, zoom 2.5, as designed";
    layout.SetSize({1920, 1080});
    EXPECT_EQ(layout.WorldFit(), 1.0f) << "wider screens show more at the sides, at the same size";
    layout.SetSize({1080, 2520});
    // The screen is 21:9 against a reference of 16:9 along the same width, so the view must grow
    // by 2520 / 1920 = 1.3125.
    EXPECT_NEAR(layout.WorldFit(), 21.0f / 16.0f, 1e-5f);
    layout.SetSize({1080, 1920});
    layout.SetSafeInsets({0, 96, 0, 0});
    // Only the top has an inset, but 96 is taken from both ends to keep the play area centred,
    // leaving 1728 of 1920 and a fit of about 1.11.
    EXPECT_NEAR(layout.WorldFit(), 1920.0f / (1920 - 192), 1e-5f) << "the play area is kept clear of a notch, centred";
    layout.SetSafeInsets({5000, 5000, 5000, 5000});
    EXPECT_EQ(layout.Insets(), (SafeInsets{360, 640, 360, 640})) << "an inset never takes more than a third of a side";
}

TEST(ScreenFit, SafeAreaSettingsAreReadOnlyInTheirOwnForm)
{
    // The text gives top, bottom, left, right, while SafeInsets holds left, top, right, bottom. So
    // "96,64,12,30" becomes {12, 96, 30, 64}.
    const struct {
        const char* text;
        bool ok;
        SafeInsets want;
    } rows[] = {
        {"96,64", true, {0, 96, 0, 64}},     {"96,64,12,30", true, {12, 96, 30, 64}}, {"0,0", true, {}},
        {"96", false, {}},                   {"96,64,12", false, {}},                 {"96,-1", false, {}},
        {"96,64,", false, {}},               {" 96,64", false, {}},                   {"96,20000", false, {}},
        {"", false, {}},                     {"a,b", false, {}},
    };
    for (const auto& row : rows) {
        // Starting from values other than 0 proves that the parser writes all four sides: "0,0"
        // must clear the 1 and 3 it does not mention.
        SafeInsets got{1, 2, 3, 4};
        EXPECT_EQ(ParseSafeInsets(row.text, got), row.ok) << row.text;
        if (row.ok) {
            EXPECT_EQ(got, row.want) << row.text;
        }
    }
}

} // namespace
