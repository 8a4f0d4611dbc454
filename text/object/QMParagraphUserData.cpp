/*
 * Keeps a paragraph's private XML copy in step with edits by walking its elements and moving or
 * removing their offsets. The copy has a single cursor, which GetXML also exposes, so both walks
 * restore it through CursorKeeper when they end.
 */
#include "QMParagraphUserData.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr const char* kOffset = "Offset";

// Puts the cursor back where it stood when the scope ends.
class CursorKeeper {
public:
    explicit CursorKeeper(QMXML& xml) : fXML(xml), fNode(xml.GetCursor()) {}
    // Runs on every way out of the scope, including an exception thrown by a visitor.
    ~CursorKeeper() { fXML.SetCursor(fNode); }
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;

private:
    QMXML& fXML;
    QMXML::Node fNode;
};

// Visits the item's element and every element below it in document order,
// never leaving its subtree.
template <class Visit>
void VisitSubtree(QMXML& xml, Visit visit) {
    int32_t depth = 0;
    while (true) {
        visit();
        if (xml.GoToFirstChild()) {
            ++depth;
            continue;
        }
        // Climbs until some level has a next sibling. At depth 0 the siblings are not tried,
        // because they lie outside the item.
        while (depth > 0 && !xml.GoToNextSibling()) {
            xml.GoToParent();
            --depth;
        }
        if (depth == 0) return;
    }
}

}  // namespace

QMParagraphUserData::QMParagraphUserData(const QMXML& element) : fXML(element.Clone()) {}

void QMParagraphUserData::TakeCopy(const QMXML& element) {
    if (&element == fXML.get()) throw std::logic_error("QMParagraphUserData: the item's own cursor given back to it");
    fXML = element.Clone();
}

void QMParagraphUserData::ShiftOffsets(int32_t delta, int32_t position, int32_t paragraphLength) {
    const CursorKeeper keeper(*fXML);
    VisitSubtree(*fXML, [&] { ShiftOne(delta, position, paragraphLength); });
}

void QMParagraphUserData::ShiftOne(int32_t delta, int32_t position, int32_t paragraphLength) {
    QMXML& xml = *fXML;
    if (xml.GetAttribute(kOffset).empty()) return;
    const int32_t value = xml.GetAttributeInt(kOffset);
    // Deleting 3 characters at 10 (delta -3) removes offsets 10 to 13, while 14 becomes 11.
    if (delta < 0 && value >= position && value <= position - delta) {
        xml.RemoveAttribute(kOffset);
        return;
    }
    // Inserting 4 characters at 10 leaves an offset of 10 alone and moves 11 to 15.
    if (value > position) xml.SetAttributeInt(kOffset, std::max(value + delta, position));
    // Checked for unmoved offsets as well. In a paragraph of length 20 an offset of 20 stays and
    // 21 is removed.
    if (xml.GetAttributeInt(kOffset) > paragraphLength) xml.RemoveAttribute(kOffset);
}

void QMParagraphUserData::VisitChildren(QMXMLElementVisitor& visitor) {
    QMXML& xml = *fXML;
    const CursorKeeper keeper(xml);
    if (!xml.GoToFirstChild()) return;
    while (true) {
        // The visitor may walk below the child; the walk goes on from it.
        const QMXML::Node child = xml.GetCursor();
        visitor.VisitElement(xml);
        xml.SetCursor(child);
        if (!xml.GoToNextSibling()) return;
    }
}
