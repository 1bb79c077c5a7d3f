#pragma once
// The keys of every text the game looks up in the vocabularies. A key may be
// written with or without its leading and trailing "/"; the look-up ignores them.
// Every key here must have a non-empty text in every vocabulary
// (assets/localization/Vocabularies_<code>.json); the localization tests check it.
#include <array>
#include <string_view>

namespace Loc::ID {

namespace Common {
/// The level word before a level number ("LEVEL 007").
inline constexpr std::string_view LevelText = "/Common/LevelText";
/// Display names of the play modes, by GameMode value.
inline constexpr std::string_view Mode0 = "/Common/Mode0";
inline constexpr std::string_view Mode1 = "/Common/Mode1";
inline constexpr std::string_view Mode2 = "/Common/Mode2";
inline constexpr std::string_view Mode3 = "/Common/Mode3";
inline constexpr std::string_view Mode4 = "/Common/Mode4";
inline constexpr std::array<std::string_view, 5> Modes{Mode0, Mode1, Mode2, Mode3, Mode4};
inline constexpr std::string_view PlayNormalModeText = "/Common/PlayNormalModeText";
/// A mode button of a mode without levels.
inline constexpr std::string_view ComingSoonText = "/Common/ComingSoonText";
/// Short level word of a locked mode button, before the unlocking level ("Lv.16").
inline constexpr std::string_view LevelShortText = "/Common/LevelShortText";
inline constexpr std::string_view LoadingText = "/Common/LoadingText";
/// The button that closes a notice.
inline constexpr std::string_view OkText = "/Common/OkText";
/// The waiting overlay of a long connectivity check.
inline constexpr std::string_view PleaseWaitText = "/Common/PleaseWaitText";
} // namespace Common

namespace ChallengePopUp {
/// Format text; {0} is the main-mode level that opens the mode.
inline constexpr std::string_view LockText = "/ChallengePopUp/LockText";
} // namespace ChallengePopUp

namespace Message {
inline constexpr std::string_view TitleText = "/Message/TitleText";
inline constexpr std::string_view ReceiveHeartText = "/Message/ReceiveHeartText";
inline constexpr std::string_view KeepPlayingToUnlockText = "/Message/KeepPlayingToUnlockText";
/// A level file is broken: the game went back home instead of playing it.
inline constexpr std::string_view LevelNotLoadedText = "/Message/LevelNotLoadedText";
/// The player record was damaged; what could be read of it was kept.
inline constexpr std::string_view RecordRepairedText = "/Message/RecordRepairedText";
/// The player record cannot be written: play goes on, progress is kept until the game closes.
inline constexpr std::string_view RecordNotSavedText = "/Message/RecordNotSavedText";
inline constexpr std::string_view NoMoreHeartText = "/Message/NoMoreHeartText";
inline constexpr std::string_view RestartToApplyText = "/Message/RestartToApplyText";
/// Two lines: no more levels of a mode for now.
inline constexpr std::string_view MoreLevelsComingText = "/Message/MoreLevelsComingText";
} // namespace Message

namespace NewMode {
inline constexpr std::string_view NewModeUnlockedText = "/NewMode/NewModeUnlockedText";
inline constexpr std::string_view MoreLevelUnlockedText = "/NewMode/MoreLevelUnlockedText";
inline constexpr std::string_view PlayNowText = "/NewMode/PlayNowText";
inline constexpr std::string_view ContinueText = "/NewMode/ContinueText";
} // namespace NewMode

namespace FinishMode {
/// Every open level of a challenge mode has been won.
inline constexpr std::string_view CompletedText = "/FinishMode/CompletedText";
} // namespace FinishMode

namespace Home {
inline constexpr std::string_view PlayText = "/Home/PlayText";
inline constexpr std::string_view TaglineText = "/Home/TaglineText";
} // namespace Home

namespace Language {
inline constexpr std::string_view TitleText = "/Language/TitleText";
} // namespace Language

namespace NoInternet {
inline constexpr std::string_view TitleText = "/NoInternet/TitleText";
inline constexpr std::string_view MessageText = "/NoInternet/MessageText";
} // namespace NoInternet

namespace Share {
/// The game's link was copied to the clipboard.
inline constexpr std::string_view LinkCopiedText = "/Share/LinkCopiedText";
/// Format text; {0} is the folder the picture of the screen went to.
inline constexpr std::string_view PictureSavedText = "/Share/PictureSavedText";
inline constexpr std::string_view InviteUnavailableText = "/Share/InviteUnavailableText";
} // namespace Share

namespace Rate {
inline constexpr std::string_view ThankForReviewText = "/Rate/ThankForReviewText";
inline constexpr std::string_view TitleText = "/Rate/TitleText";
inline constexpr std::string_view MessageText = "/Rate/MessageText";
inline constexpr std::string_view RateText = "/Rate/RateText";
inline constexpr std::string_view LaterText = "/Rate/LaterText";
} // namespace Rate

namespace Result {
/// Format text; {0} is the time to the next heart, "hh:mm:ss".
inline constexpr std::string_view LiveInText = "/Result/LiveInText";
inline constexpr std::string_view NewLevelsAreUnlockedText = "/Result/NewLevelsAreUnlockedText";
/// Format text; {0} is the number of coins missing.
inline constexpr std::string_view NotEnoughCoinsText = "/Result/NotEnoughCoinsText";
inline constexpr std::string_view CompletedText = "/Result/CompletedText";
inline constexpr std::string_view FailedText = "/Result/FailedText";
inline constexpr std::string_view NextText = "/Result/NextText";
inline constexpr std::string_view RetryText = "/Result/RetryText";
inline constexpr std::string_view SkipText = "/Result/SkipText";
inline constexpr std::string_view OneMoreHeartText = "/Result/OneMoreHeartText";
inline constexpr std::string_view DoubleCoinText = "/Result/DoubleCoinText";
inline constexpr std::string_view HomeText = "/Result/HomeText";
inline constexpr std::string_view OkText = "/Result/OkText";
} // namespace Result

namespace Game {
/// The in-game buttons.
inline constexpr std::string_view HintText = "/Game/HintText";
inline constexpr std::string_view SkipText = "/Game/SkipText";
} // namespace Game

namespace Heart {
inline constexpr std::string_view TitleText = "/Heart/TitleText";
inline constexpr std::string_view WaitText = "/Heart/WaitText";
} // namespace Heart

namespace Pause {
inline constexpr std::string_view TitleText = "/Pause/TitleText";
inline constexpr std::string_view ResumeText = "/Pause/ResumeText";
/// Format text; {0} the chapter, {1} the level.
inline constexpr std::string_view ChapterLevelText = "/Pause/ChapterLevelText";
} // namespace Pause

namespace Quit {
inline constexpr std::string_view TitleText = "/Quit/TitleText";
inline constexpr std::string_view MessageText = "/Quit/MessageText";
inline constexpr std::string_view NoText = "/Quit/NoText";
inline constexpr std::string_view QuitText = "/Quit/QuitText";
} // namespace Quit

namespace Settings {
inline constexpr std::string_view VersionText = "/Settings/VersionText";
inline constexpr std::string_view TitleText = "/Settings/TitleText";
inline constexpr std::string_view SoundText = "/Settings/SoundText";
inline constexpr std::string_view MusicText = "/Settings/MusicText";
inline constexpr std::string_view VibrationText = "/Settings/VibrationText";
inline constexpr std::string_view LowGraphicsText = "/Settings/LowGraphicsText";
inline constexpr std::string_view LanguageText = "/Settings/LanguageText";
} // namespace Settings

} // namespace Loc::ID
