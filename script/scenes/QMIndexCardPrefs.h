#pragma once

// A script's index-card settings, kept with its text: the card font (of the
// card and outline panes and their printouts, and the font every panel of
// the script window stores) and how many cards a row of the card pane
// holds. Stored in the script text's record, in this order:
//
//   font            object   the font's keyed record
//   cards across    int32    1 to 9 (2 by default)
//   number          int32    kept and written back, used nowhere
//   (unused)        bool     written false, ignored on reading
//   window state    object   kept and written back, used nowhere
//   flag            bool     kept and written back, used nowhere
//
// A record that ends early (scripts saved before the settings were kept
// wrote an empty one) leaves the rest of the settings at their defaults.

#include <cstdint>

#include "QMFontSpec.h"
#include "QMStreamObject.h"
#include "QMWindowState.h"

class QMIndexCardPrefs : public QMStreamObject {
public:
    static constexpr int32_t kDefaultCardsAcross = 2;
    static constexpr int32_t kMostCardsAcross = 9;

    // "Verdana", 9 points, plain, in the system's window colours.
    QMIndexCardPrefs();

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    const QMFontSpec& GetFont() const { return fFont; }
    void SetFont(const QMFontSpec& font) { fFont = font; }
    int32_t GetCardsAcross() const { return fCardsAcross; }
    // A number outside 1 to 9 gives the default, 2.
    void SetCardsAcross(int32_t across);

private:
    QMFontSpec fFont;
    int32_t fCardsAcross = kDefaultCardsAcross;
    int32_t fNumber = 0;
    QMWindowState fWindowState;
    bool fFlag = false;
};
