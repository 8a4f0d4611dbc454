#pragma once

// The aliases of one script text: for each typed character, before it goes
// in, whether the text before the caret with the character ends in a
// macro's trigger, and if so the trigger is replaced by the macro's text.
// A trigger with the confirm option only shows the macro in a tip; Return
// then replaces it, any other character dismisses the tip.
//
// Two routes lead to a macro: the typed character completes a trigger
// (within the trigger's elements, and for a whole-word trigger only before
// a word break), or a word break is typed after a word that equals a
// trigger (in any element; the break is typed after the macro).

#include <cstdint>
#include <optional>
#include <string>

#include "QMMacroObject.h"

class QMSPText;

class QMMacroHandler {
public:
    explicit QMMacroHandler(QMSPText& text) : fText(text) {}

    // Answers whether the character was taken by a replacement (it is then
    // not to be typed).
    bool CharacterTyped(char c);
    // Return with a confirmation pending replaces the trigger and is taken.
    bool ReturnTyped();
    bool IsConfirmationPending() const { return fPending.has_value(); }

private:
    enum class Mode { kTypedCharacter, kWord };

    const QMMacroList& Macros() const;
    const QMMacroObject* FindTriggerEndingIn(char c, int32_t caret) const;
    // The part of the caret's word before the caret.
    std::string WordBefore(int32_t caret);
    bool WordBreakRoute(char c, int32_t caret);
    bool Replace(const QMMacroObject& macro, int32_t caret, Mode mode, char c);
    // Replaces [from, to) by the macro; `trigger` as the writer typed it.
    void Insert(const QMMacroObject& macro, int32_t from, int32_t to, const std::string& trigger);
    void EndConfirmation();

    QMSPText& fText;
    // A copy: the list may change while the tip shows.
    std::optional<QMMacroObject> fPending;
    int32_t fPendingStart = 0;
    int32_t fPendingEnd = 0;
};
