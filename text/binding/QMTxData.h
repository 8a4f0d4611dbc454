#pragma once

// The display data that travels with a text after its engine data:
// colours, view flags, the line-height adjustment and the spelling state.
// Stored without keys: text colour, override text colour, window flag,
// margin flag, line-height adjustment, spelling data (a record), fit to
// window.

#include <cstdint>

#include "QMColor.h"
#include "QMSpellCheckDocData.h"
#include "QMStreamObject.h"

class QMTxData : public QMStreamObject {
public:
    // Window text on the button-shadow override colour, line-height
    // adjustment 1, every flag clear.
    QMTxData();

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    QMColor textColor;
    QMColor overrideTextColor;
    bool windowFlag = false;
    bool marginFlag = false;
    // -1 two units tighter, 0 one unit tighter, 2 one unit looser; other
    // values leave lines as the engine measures them.
    int32_t lineHeightAdjustment = 1;
    bool fitToWindow = false;
    QMSpellCheckDocData spellingData;
};
