#pragma once

// How the program draws runs of text: document colours in place of the
// engine's black on white, revision colours and styles in a script, and
// the red zigzag under a word the background spelling check marked. The
// decisions are plain functions, so they can be checked without drawing;
// QMRevisionDrawTextProc applies them around the engine's own run drawing.

#include <cstdint>
#include <vector>

#include "QMColor.h"
#include "QMPoint.h"
#include "QMPrintOptions.h"
#include "TxTypes.h"

class QMRevisionSource;
class TxGraphicsContext;
struct TxDrawState;
struct TxDrawPosition;
struct TxStyleInfo;

// Style attributes the program keeps in every run.
inline constexpr int kQMRevisionAttribute = 28;   // the revision id; 0 none
inline constexpr int kQMAdornmentAttribute = 29;  // non-zero: misspelled
// The revision id a comparison gives the lines it drew in red or blue.
inline constexpr int32_t kQMComparisonRevisionID = 5;

enum class QMPrinting { kNo, kYes };

// Whether the document is imaging a page into another device (printing).
QMPrinting QMIsPrinting(TxDocRef document);

// Whether the document prints without colour: imaging a page with "Print
// Colored Text" off, so its texts and marks go on paper in black.
bool QMPrintsWithoutColor(TxDocRef document);

// What a run's revision id does to its drawing.
struct QMRunRevisionStyle {
    bool revisionColorUsed = false;
    QMColor color;           // the set's colour, when used
    int32_t styleBits = 0;   // attributes to switch on (bit n: attribute n)
};

// The styling of a run of revision `revisionID` at `offset` in the
// source's text. Sets the source's pending revision id where the line's
// margin mark must show it. A run of revision 0 gets nothing.
QMRunRevisionStyle QMStyleRunForRevision(QMRevisionSource& source, int32_t revisionID, int32_t offset,
                                         const QMColor& runColor, QMPrinting printing,
                                         const QMPrintOptions& options);

// The colours a run is drawn in.
struct QMRunColors {
    QMColor text;
    QMColor background;
};

// For a text: a black run (or a revised one) takes the text colour when
// colour applies (always on screen, by "Print Colored Text" on paper); a
// white background takes the document's, on screen only.
QMRunColors QMRunDrawingColors(const QMRunColors& run, const QMRunColors& document, const QMRunRevisionStyle& revision,
                               QMPrinting printing, const QMPrintOptions& options);

// The zigzag under a misspelled run from `start` to `end` (x, y on the
// baseline): it starts one unit up and steps 2 across and 2 down or up,
// ending exactly at `end`.
std::vector<QMPoint> QMMisspellingMarkPoints(const QMPoint& start, const QMPoint& end);
// Draws those points joined, 1 unit wide, in pure red.
void QMDrawMisspellingMark(TxGraphicsContext& context, const QMPoint& start, const QMPoint& end);

// kTxStyleProcTyping of the program: a typing style never carries the
// misspelling mark, and in a text with revisions it carries the revision
// being typed (the active set's id in revision mode, else 0). Answers 1
// when it or the engine's default changed the copy.
int32_t QMRevisionTypingStyleProc(TxDocRef document, TxStyleInfo* typingCopy, int32_t caret);

// kTxStyleProcDraw of the program (the engine's run drawing with the
// above around it), and its installation into the engine's defaults, so
// every style record of every document carries it.
void QMRevisionDrawTextProc(TxDocRef document, TxDrawState* state, const uint8_t* text, int32_t start,
                            int32_t count, TxDrawPosition* position, int32_t extra, int32_t drawMode);
