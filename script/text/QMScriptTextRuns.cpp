/*
 * Answers paragraph ends and element type codes during a walk over a script. The characters and
 * the selection are copied once at construction, while the style and paragraph records are read
 * from the engine's document at each call, so the text must not change while the object is in use.
 * The end of one paragraph serves as the start of the next, and type codes are remembered for each
 * pair of records.
 */
#include "QMScriptTextRuns.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMStyleSheetID.h"
#include "QMTxText.h"
#include "TxParagraphBounds.h"
#include "TxRecords.h"
#include "TxRuns.h"

QMScriptTextRuns::QMScriptTextRuns(QMSPText& text, QMTxText& engineText)
    : fText(text),
      fDocument(engineText.GetEngineDocument()),
      fChars(text.GetText(QMGenericRange<int>(0, text.GetTextLength()))),
      fSelection(text.GetSelectionRange()) {}

int32_t QMScriptTextRuns::ParagraphEnd(int32_t offset) const {
    const char* chars = fChars.data();
    const auto length = fChars.size();
    for (size_t at = static_cast<size_t>(std::max(offset, 0)); at < length;) {
        const void* hit = std::memchr(chars + at, '\r', length - at);
        if (hit == nullptr) break;
        const auto found = static_cast<int32_t>(static_cast<const char*>(hit) - chars);
        // A return ends the paragraph only where the engine sees a break just after it; otherwise
        // the scan goes on behind it.
        if (TxIsParagraphBreakAt(found + 1, fDocument)) return found + 1;
        at = static_cast<size_t>(found) + 1;
    }
    return Length();
}

int32_t QMScriptTextRuns::TypeCodeAt(int32_t offset, int32_t (*noElement)()) {
    if (fSelection.GetStart() == offset && fSelection.GetEnd() == offset) return fText.GetTypeCodeAt(offset);
    if (offset < 0 || offset > Length()) return fText.GetTypeCodeAt(offset);
    const int32_t style = TxStyleIndexAt(fDocument, offset);
    const int32_t paragraph = TxParIndexAt(fDocument, offset);
    // Style 2 with paragraph 5 gives 0x0000000200000005. The casts through uint32_t keep the
    // paragraph half from spilling into the style half.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(style)) << 32) | static_cast<uint32_t>(paragraph);
    for (const auto& [known, code] : fCodes)
        if (known == key) return code;
    const int32_t styleID = std::abs(TxGetStyleRecord(fDocument, style).namedStyleId);
    const int32_t parStyleID = std::abs(TxGetParRecord(fDocument, paragraph).namedStyleId);
    const QMElement* element = fText.GetElementList().FindByStyleSheetID(
        QMStyleSheetID::QMStyleSheetIDWithValues(styleID, parStyleID, true));
    const int32_t code = element ? element->GetTypeCode() : noElement();
    // The answer of noElement is kept as well, so it is asked once for each pair.
    fCodes.emplace_back(key, code);
    return code;
}
