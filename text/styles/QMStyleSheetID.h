#pragma once

// The reference of a paragraph to its paragraph style (the script's
// element): the style id, the paragraph style id and whether the
// paragraph's format agrees with its style. Paragraph style ids are
// compared by magnitude: a derived record carries the negative id.

#include <cstdint>
#include <cstdlib>

#include "QMStreamObject.h"

class QMStyleSheetID : public QMStreamObject {
public:
    QMStyleSheetID() = default;
    static QMStyleSheetID QMStyleSheetIDWithValues(int32_t styleID, int32_t paragraphStyleID, bool consistent);

    // "StyleID", "ParagraphStyleID", "Consistent".
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    bool IsConsistent() const { return fConsistent; }
    int32_t GetStyleID() const { return fStyleID; }
    int32_t GetParagraphStyleID() const { return fParagraphStyleID; }
    bool IsEmpty() const { return fStyleID == 0 && fParagraphStyleID == 0; }
    bool HasSameParagraphStyle(const QMStyleSheetID& other) const {
        return std::llabs(fParagraphStyleID) == std::llabs(other.fParagraphStyleID);
    }
    bool DiffersInParagraphStyle(const QMStyleSheetID& other) const { return !HasSameParagraphStyle(other); }

private:
    bool fConsistent = true;
    int32_t fStyleID = 0;
    int32_t fParagraphStyleID = 0;
};
