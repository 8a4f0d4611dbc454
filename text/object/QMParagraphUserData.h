#pragma once

// One item of a paragraph's user data: a private copy of the extra XML
// element a file carried for the paragraph ("UserParagraphData"). Elements
// inside it may name a character of the paragraph in an "Offset"
// attribute; the paragraph run that holds the item shifts those offsets
// with every edit of the paragraph, so that a save writes offsets that
// match the edited text.

#include <cstdint>
#include <memory>

#include "QMParagraphPositionKeeper.h"
#include "QMXML.h"

class QMParagraphUserData : public QMParagraphPositionKeeper {
public:
    // Takes a copy of the cursor's subtree.
    explicit QMParagraphUserData(const QMXML& element);

    // Text of length `delta` (negative: deleted) changed at `position` of a
    // paragraph now `paragraphLength` long. An offset after the change
    // moves with it; an offset inside deleted text or at its end, or one
    // past the paragraph, is removed; an insertion at exactly an offset
    // leaves it.
    void ShiftOffsets(int32_t delta, int32_t position, int32_t paragraphLength);
    void AdjustForEdit(int32_t delta, int32_t offset, int32_t runLength) override {
        ShiftOffsets(delta, offset, runLength);
    }

    // Hands each child of the item's element to the visitor, in order.
    void VisitChildren(QMXMLElementVisitor& visitor);
    // Holds a copy of the cursor's subtree in place of what it held. The
    // item's own cursor cannot be given back to it.
    void TakeCopy(const QMXML& element);

    QMXML& GetXML() { return *fXML; }

private:
    void ShiftOne(int32_t delta, int32_t position, int32_t paragraphLength);

    std::shared_ptr<QMXML> fXML;
};
