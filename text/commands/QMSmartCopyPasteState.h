#pragma once

// Where a copied range [s, e) sat in its source text, so that a paste can
// put spaces and paragraph returns back where a writer expects them.
// Stored as seven bools: startsParagraph, endsAtParagraphBound,
// spaceBefore, spaceAfter, wholeSentences, startsWithReturn,
// endsWithReturn.

#include "QMStreamObject.h"

class QMRangeSpec;
class QMRangeSpecAccessor;

class QMSmartCopyPasteState : public QMStreamObject {
public:
    struct Flags {
        bool startsParagraph = false;
        // e is past the closing return of the paragraph holding s, or e is
        // the text end of the paragraph holding e.
        bool endsAtParagraphBound = false;
        // s is 0, or a space, return or punctuation comes before it.
        bool spaceBefore = false;
        // e is at the text end, or a space, return or punctuation is at e.
        bool spaceAfter = false;
        bool wholeSentences = false;
        bool startsWithReturn = false;
        bool endsWithReturn = false;
        bool operator==(const Flags&) const = default;
    };

    // All flags clear.
    QMSmartCopyPasteState() = default;
    QMSmartCopyPasteState(int32_t streamID, const Flags& flags) : fFlags(flags) { SetStreamID(streamID); }
    // The state of the range in the text.
    QMSmartCopyPasteState(QMRangeSpecAccessor& text, const QMRangeSpec& range);

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    const Flags& GetFlags() const { return fFlags; }

    // A space, a carriage return or a punctuation character of the default
    // locale; false outside [0, length).
    static bool IsBlankAt(QMRangeSpecAccessor& text, int32_t offset);

private:
    Flags fFlags;
};
