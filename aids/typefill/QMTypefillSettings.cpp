/*
 * Moves the Typefill settings between the manager and the stored preferences, places the pop-up
 * when it has no stored rectangle, and looks up the captions it shows. Reading and writing go
 * through the same key names, so a setting added to one function needs its counterpart in the
 * other. Captions are fetched from the string resources on each call and not kept here.
 */
#include "QMTypefillSettings.h"

#include "QMPreference.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTypefillMgr.h"

namespace {

namespace Keys = QMTypefillPrefKeys;

constexpr int32_t kWindowWidth = 200;
constexpr int32_t kWindowHeight = 150;
constexpr QMColor kSuggestionGrey{0x8080, 0x8080, 0x8080};

// The captions of list types 0 to 4, in the "Additional Strings" list.
constexpr size_t kListCaptionIndex[] = {122, 123, 119, 120, 121};
constexpr QMStringResourceID kCompletionCaption = QMStringKeys::kAdditionalStrings[141];
constexpr QMStringResourceID kElementListCaption = QMStringKeys::kQuillmate[524];
constexpr QMStringResourceID kNoLocation = QMStringKeys::kQuillmate[552];

}  // namespace

void QMReadTypefillPreferences(QMTypefillMgr& typefill) {
    const QMPreference preferences;
    // The default has to be set before the read, which replaces it when a value is stored. The
    // colour below follows the same order.
    typefill.CharacterOn = true;
    preferences.GetBool(Keys::kCharacter, typefill.CharacterOn);
    preferences.GetBool(Keys::kSceneHeading, typefill.SceneHeadingOn);
    preferences.GetBool(Keys::kTransition, typefill.TransitionOn);
    preferences.GetBool(Keys::kUseWindow, typefill.UseWindow);
    preferences.GetBool(Keys::kAlphabetize, typefill.Alphabetize);
    preferences.GetBool(Keys::kGuessCharacters, typefill.GuessCharacters);
    typefill.Color = kSuggestionGrey;
    preferences.GetColor(Keys::kColor, typefill.Color);
    preferences.GetRect(Keys::kWindowRect, typefill.WindowRect);
    preferences.GetBool(Keys::kAutoPosition, typefill.AutoPositionWindow);
    preferences.GetBool(Keys::kTabToExtension, typefill.TabToCharacterExtension);
}

void QMWriteTypefillPreferences(const QMTypefillMgr& typefill) {
    const QMPreference preferences;
    preferences.SetBool(Keys::kCharacter, typefill.CharacterOn);
    preferences.SetBool(Keys::kSceneHeading, typefill.SceneHeadingOn);
    preferences.SetBool(Keys::kTransition, typefill.TransitionOn);
    preferences.SetBool(Keys::kUseWindow, typefill.UseWindow);
    preferences.SetBool(Keys::kAlphabetize, typefill.Alphabetize);
    preferences.SetBool(Keys::kGuessCharacters, typefill.GuessCharacters);
    preferences.SetColor(Keys::kColor, typefill.Color);
    preferences.SetRect(Keys::kWindowRect, typefill.WindowRect);
    preferences.SetBool(Keys::kAutoPosition, typefill.AutoPositionWindow);
    preferences.SetBool(Keys::kTabToExtension, typefill.TabToCharacterExtension);
}

QMRect QMDefaultTypefillWindowRect(const QMRect& workArea) {
    // In a work area of 1920 by 1080 at the origin, x is (1920 - 200) / 2 = 860 and y is (1080 -
    // 150) / 3 = 310. The work area's own x and y are added so that the pop-up lands on the right
    // part of the desktop.
    return QMRect(workArea.x + (workArea.width - kWindowWidth) / 2, workArea.y + (workArea.height - kWindowHeight) / 3,
                  kWindowWidth, kWindowHeight);
}

std::string QMTypefillListCaption(int32_t listType) {
    // The table is indexed by list type and is not in rising order: type 0 gives entry 122 and
    // type 2 gives 119. The check keeps -1, the value of a session without a list, and 5 or more
    // from reading outside it.
    if (listType < 0 || listType >= int32_t(std::size(kListCaptionIndex))) return {};
    return QMStringResourceMgr::GetString(QMStringKeys::kAdditionalStrings[kListCaptionIndex[listType]]);
}

std::string QMTypefillCompletionCaption() { return QMStringResourceMgr::GetString(kCompletionCaption); }

std::string QMTypefillElementListCaption() { return QMStringResourceMgr::GetString(kElementListCaption); }

std::string QMTypefillNoLocationText() { return QMStringResourceMgr::GetString(kNoLocation); }
