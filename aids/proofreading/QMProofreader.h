#pragma once

// The Format Assistant's proofreading of a script's structure, paragraph
// by paragraph. Five checks, in this order; a paragraph reports only the
// first that fails, and the last three run only when the first two pass:
//   1. the paragraph is empty (only blanks, tabs and returns);
//   2. the paragraph begins with a blank;
//   3. a Character paragraph is not followed by Dialogue (one
//      Parenthetical may stand between them);
//   4. a Character paragraph names the character who spoke last (the
//      name before any "(", case ignored, looked for before the previous
//      Dialogue and its Parenthetical);
//   5. a Dialogue paragraph follows neither a Character nor a
//      Parenthetical.
// Neighbours are read within the text: the first paragraph has none before
// it and the last none after it.
//
// A problem is named by its text (QMProofreaderTexts). The writer can fix
// the first three (the empty paragraph and the lone character are deleted,
// the leading blanks removed; each one undo step), ignore one occurrence
// (its paragraph is remembered per problem and per script, follows later
// edits and still counts when the writer comes back to that script), or
// switch a kind of problem off for as long as this object lives.
//
// The paragraph found is brought into view clear of the rectangle (screen
// co-ordinates) the caller's window covers. Fix changes only a paragraph
// the writer can see: one scrolled away or under that window is first
// brought back into view, and a second Fix changes it.
//
// Every operation works on the active text display of the display
// manager; when that changed since the previous operation, the answers
// about the old problem (explanation, fix, ignore, switch off) do nothing.

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QMDirection.h"
#include "QMGenericRange.h"
#include "QMProofreaderTextAccess.h"
#include "QMRect.h"
#include "QMSmartRanges.h"
#include "QMTextEditWatcher.h"

class QMSPText;
class QMTextDisplay;
class QMTextInterface;

// The problems and the texts shown for them. The shipped "Quillmate"
// string list holds them; these are the texts where no list is found.
namespace QMProofreaderTexts {
inline constexpr const char* kLeadingBlank = "This element starts with a blank space.";
inline constexpr const char* kLeadingBlankHelp =
    "An element should not start with a blank space. Fix removes the blank spaces at its start.";
inline constexpr const char* kEmpty = "This element is empty.";
inline constexpr const char* kEmptyHelp = "An element should not be empty. Fix deletes the empty element.";
inline constexpr const char* kNoDialogue = "This character has no dialogue.";
inline constexpr const char* kNoDialogueHelp = "A character should have dialogue. Fix deletes the character.";
inline constexpr const char* kSameSpeaker = "This character speaks twice in a row.";
inline constexpr const char* kNoCharacter = "This dialogue has no character.";
inline constexpr const char* kByHandHelp =
    "Correct this by hand: a character should not have two consecutive dialogues, and a character should "
    "precede a dialogue.";
inline constexpr const char* kSearchedThrough = "Format Assistant has checked the whole script.";
inline constexpr const char* kNoProblem = "No formatting problem was found.";
inline constexpr const char* kProgressTitle = "Format Assistant";

// The text shown for one of the constants above: the string list's entry
// for it, or the constant itself.
std::string Get(const char* key);
}  // namespace QMProofreaderTexts

// The five checks, in the order they run.
enum class QMProofCheck : int32_t { kEmpty = 0, kLeadingBlank, kNoDialogue, kSameSpeaker, kNoCharacter };
inline constexpr int32_t kQMProofCheckCount = 5;

// A stand-alone copy of a text's paragraphs, read once: each paragraph's
// range (closing return included), characters and element type. The empty
// stretch after a closing return at the very end is no paragraph.
class QMScriptParagraphs {
public:
    // The script text's paragraphs; without a script, the text's with type 0.
    QMScriptParagraphs(QMTextInterface* text, QMSPText* script);
    explicit QMScriptParagraphs(QMSPText& script) : QMScriptParagraphs(nullptr, &script) {}

    int32_t Count() const { return static_cast<int32_t>(fStarts.size()); }
    QMGenericRange<int> Range(int32_t index) const;
    std::string_view Text(int32_t index) const;
    int32_t TypeCode(int32_t index) const;
    // The paragraph holding the offset; the last one past the end; -1 in
    // an empty text.
    int32_t IndexAt(int32_t offset) const;
    int32_t TextLength() const { return static_cast<int32_t>(fChars.size()); }

private:
    std::string fChars;
    std::vector<int32_t> fStarts;
    mutable std::vector<int32_t> fTypes;  // -2 until read
    QMSPText* fScript;
};

class QMProofreader : private QMTextEditWatcher {
public:
    QMProofreader();
    ~QMProofreader() override;
    QMProofreader(const QMProofreader&) = delete;
    QMProofreader& operator=(const QMProofreader&) = delete;

    // Checks the paragraph at the selection afresh; answers its problem
    // (kNoProblem when it has none).
    std::string CheckHere();
    // Looks for the next problem, beginning with the paragraph after (or
    // before) the one at the selection and going round the text; selects
    // the paragraph found and answers its problem. Having come back to
    // where it began it answers kSearchedThrough; without a text,
    // kNoProblem.
    std::string FindNextProblem(QMDirection direction, const QMRect& avoid = QMRect());
    void Reset();

    const std::string& GetProblem() const { return fProblem; }
    std::string GetExplanation();
    bool HasProblem() const;
    bool CanFix();
    // Fixes the current problem when the paragraph at the selection still
    // has it and is in view clear of `avoid`; answers whether it changed
    // the text. A paragraph out of view is scrolled into view instead.
    bool Fix(const QMRect& avoid = QMRect());
    void IgnoreHere();
    void SwitchOffProblemKind();
    bool IsProblemKindOff() const;
    // After a search that went round the whole text: the caret to the
    // start of the paragraph where it ended.
    void GoToStop();

    bool IsCheckOn(QMProofCheck check) const { return fChecks[static_cast<size_t>(check)]; }
    void SetCheckOn(QMProofCheck check, bool on) { fChecks[static_cast<size_t>(check)] = on; }

    QMGenericRange<int> GetParagraphRange() const { return fParagraph; }
    bool IsSearchedThrough() const { return fSearchedThrough; }

    // The problem of one paragraph of the copy under this object's
    // switches and ignored occurrences; null when it has none.
    const char* Evaluate(const QMScriptParagraphs& paragraphs, int32_t index) const;

private:
    void TextEdited(int32_t offset, int32_t delta) override;
    // Takes the display manager's active display; true when it differs
    // from the one before.
    bool RefreshDisplay();
    // Refreshes; true when the display is the one of the last operation.
    bool StillOnDisplay();
    QMTextInterface* Text() const;
    QMSPText* Script() const;
    // The check whose problem the current one is; -1 for none.
    int32_t CurrentCheck() const;
    bool IsIgnored(const char* problem, const QMGenericRange<int>& range) const;
    // The access of the text shown now; null before anything was ignored
    // there (Access makes it).
    QMProofreaderTextAccess* CurrentAccess() const;
    QMProofreaderTextAccess& Access();
    void Select(const QMGenericRange<int>& range, bool show);
    // Scrolls the range's start clear of the screen rectangle; answers
    // whether the view moved.
    bool ShowClearOf(const QMGenericRange<int>& range, const QMRect& avoid);

    QMTextDisplay* fDisplay = nullptr;
    bool fDisplayChanged = false;
    // One for each text the writer ignored something in.
    std::vector<std::unique_ptr<QMProofreaderTextAccess>> fAccesses;
    const char* fProblemKey = nullptr;  // one of the texts' constants
    std::string fProblem;
    QMGenericRange<int> fParagraph{INT32_MAX, 0};
    int32_t fElementType = -1;
    std::array<bool, kQMProofCheckCount> fChecks{true, true, true, true, true};
    bool fSearchedThrough = true;
    QMGenericRange<int> fStop{INT32_MAX, 0};
};
