#pragma once

// A key typed into a script: the key with its modifiers, the script text
// and the element type of the paragraph at the start of the selection
// (0 when that paragraph's style belongs to no element).

#include <cstdint>

#include "QMKeyEvent.h"

class QMSPText;

class QMTextKeyEvent {
public:
    QMTextKeyEvent(const QMKeyEvent& event, QMSPText& text);

    const QMKeyEvent& GetEvent() const { return fEvent; }
    QMKey GetKey() const { return fEvent.GetKey(); }
    uint32_t GetCode() const { return fEvent.GetKey().GetCode(); }
    bool IsControlDown() const { return fEvent.IsControlDown(); }
    bool IsAltDown() const { return fEvent.IsAltDown(); }
    bool IsShiftDown() const { return fEvent.IsShiftDown(); }
    QMSPText& GetText() const { return *fText; }
    int32_t GetElementType() const { return fElementType; }

    // Return, or a character key carrying a carriage return.
    bool IsReturn() const;
    // A character key with that character.
    bool IsCharacter(char c) const { return fEvent.GetKey().IsCharacterKey() && fEvent.GetKey().GetCharacter() == uint8_t(c); }

private:
    QMKeyEvent fEvent;
    QMSPText* fText;
    int32_t fElementType = 0;
};
