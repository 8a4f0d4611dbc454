#pragma once

// How the font dialog's controls become the edited character format. The
// caller's format may describe a mixed selection: every control left
// undecided (an empty combo box, a grey three-state box) keeps the caller's
// value and marks it not valid, so applying the result leaves that
// attribute of the selection as it is.

#include <string>

#include "QMColor.h"

class QMFontDesc;

enum class QPEffectState { kCleared, kChecked, kIndeterminate };

// What the dialog's controls hold. The style text is empty when no style is
// chosen; bold and italic are then not read.
struct QPFontControls {
    std::string faceText;
    std::string styleText;
    bool styleBold = false;
    bool styleItalic = false;
    std::string sizeText;
    QPEffectState strikeout = QPEffectState::kCleared;
    QPEffectState underline = QPEffectState::kCleared;
    QPEffectState allUppercase = QPEffectState::kCleared;
    QMColor textColor;
    QMColor highlightColor;
};

// The size a size text gives: a number from 1 to 144, 12 for anything else.
int32_t QPFontSizeFromText(const std::string& sizeText);

// Reads the controls into the working copy. Once the dialog is confirmed
// the face and size controls are no longer read: the working copy's name
// and size stand.
void QPMergeFontControls(const QMFontDesc& caller, const QPFontControls& controls, bool confirmed,
                         QMFontDesc& working);
