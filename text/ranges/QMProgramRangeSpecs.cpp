/*
 * Holds one shared instance of each range spec and text position that commands name. Three specs
 * are plain constants; the others sit in empty slots until QMBuildProgramRangeSpecs fills them,
 * and exit handlers empty them again. The accessors hand out references through Get, which throws
 * while a slot is empty, so a caller must not keep such a reference past exit.
 */
#include "QMProgramRangeSpecs.h"

#include <memory>
#include <string>

#include "QMException.h"
#include "QMExitHandlers.h"

namespace {

// These depend on no other spec, so they need no slot, and the build step can use them as inner
// specs for the rest.
const QMSelectionRangeSpec gSelection;
const QMDocumentRangeSpec gDocument;
const QMVisibleRangeSpec gVisible;

std::unique_ptr<const QMTextPosition> gStartPosition;
std::unique_ptr<const QMTextPosition> gEndPosition;
std::unique_ptr<const QMTextPosition> gMovingEndPosition;
std::unique_ptr<const QMTextPosition> gFixedEndPosition;
std::unique_ptr<const QMRangeSpecStartOrEnd> gDocumentStart;
std::unique_ptr<const QMRangeSpecStartOrEnd> gDocumentEnd;
std::unique_ptr<const QMParagraphRangeSpec> gParagraphs;
std::unique_ptr<const QMRangeSpecStartOrEnd> gParagraphsStart;
std::unique_ptr<const QMRangeSpecStartOrEnd> gParagraphsEnd;
std::unique_ptr<const QMParagraphRangeSpec> gParagraphText;
std::unique_ptr<const QMRangeSpecStartOrEnd> gParagraphTextStart;
std::unique_ptr<const QMRangeSpecStartOrEnd> gParagraphTextEnd;
std::unique_ptr<const QMSentenceRangeSpec> gSentence;

// Every accessor to a built object goes through here, so a call too early or too late ends in an
// exception that names the object instead of a null dereference.
template <class T>
const T& Get(const std::unique_ptr<const T>& object, const char* name) {
    if (!object) throw QMException(std::string("The program-wide ") + name + " is used outside the program's run", 0);
    return *object;
}

// Fills one slot and registers its release. Filling a slot a second time would destroy the object
// that earlier references point to.
template <class T>
void Build(std::unique_ptr<const T>& slot, std::unique_ptr<const T> object) {
    slot = std::move(object);
    // The handler keeps a reference to the slot, not a copy, so the slot must outlive it. The
    // namespace-scope pointers above do; a local one would not.
    QMExitHandlers::Add([&slot] { slot.reset(); });
}

// Wraps the inner spec in a start-or-end spec, which clones it, so a temporary may be passed as
// the inner spec.
QMTextPosition PositionAt(const QMRangeSpec& inner, int32_t whichEnd) {
    return QMTextPosition::QMTextPositionFromSpec(QMRangeSpecStartOrEnd(inner, whichEnd));
}

}  // namespace

const QMSelectionRangeSpec& QMProgramRangeSpecs::Selection() { return gSelection; }
const QMDocumentRangeSpec& QMProgramRangeSpecs::Document() { return gDocument; }
const QMVisibleRangeSpec& QMProgramRangeSpecs::Visible() { return gVisible; }

const QMRangeSpecStartOrEnd& QMProgramRangeSpecs::DocumentStart() { return Get(gDocumentStart, "start of the text"); }
const QMRangeSpecStartOrEnd& QMProgramRangeSpecs::DocumentEnd() { return Get(gDocumentEnd, "end of the text"); }
const QMParagraphRangeSpec& QMProgramRangeSpecs::SelectionParagraphs() { return Get(gParagraphs, "paragraph spec"); }
const QMRangeSpecStartOrEnd& QMProgramRangeSpecs::SelectionParagraphsStart() {
    return Get(gParagraphsStart, "paragraph start spec");
}
const QMRangeSpecStartOrEnd& QMProgramRangeSpecs::SelectionParagraphsEnd() {
    return Get(gParagraphsEnd, "paragraph end spec");
}
const QMParagraphRangeSpec& QMProgramRangeSpecs::SelectionParagraphText() {
    return Get(gParagraphText, "paragraph text spec");
}
const QMRangeSpecStartOrEnd& QMProgramRangeSpecs::SelectionParagraphTextStart() {
    return Get(gParagraphTextStart, "paragraph text start spec");
}
const QMRangeSpecStartOrEnd& QMProgramRangeSpecs::SelectionParagraphTextEnd() {
    return Get(gParagraphTextEnd, "paragraph text end spec");
}
const QMSentenceRangeSpec& QMProgramRangeSpecs::SelectionSentence() { return Get(gSentence, "sentence spec"); }
const QMTextPosition& QMProgramRangeSpecs::SelectionStartPosition() {
    return Get(gStartPosition, "selection start position");
}
const QMTextPosition& QMProgramRangeSpecs::SelectionEndPosition() { return Get(gEndPosition, "selection end position"); }
const QMTextPosition& QMProgramRangeSpecs::SelectionMovingEndPosition() {
    return Get(gMovingEndPosition, "moving end position");
}

const QMTextPosition& QMProgramRangeSpecs::SelectionFixedEndPosition() {
    return Get(gFixedEndPosition, "fixed end position");
}

void QMBuildProgramRangeSpecs() {
    using Ends = QMRangeSpecStartOrEnd;
    Build(gStartPosition, std::make_unique<const QMTextPosition>(PositionAt(gSelection, Ends::kStart)));
    Build(gEndPosition, std::make_unique<const QMTextPosition>(PositionAt(gSelection, Ends::kEnd)));
    // The two anchored specs differ only in their argument: 1 gives the moving end and 0 the fixed
    // one. Swapping them would make extending commands work from the wrong end.
    Build(gMovingEndPosition,
          std::make_unique<const QMTextPosition>(PositionAt(QMAnchoredRangeSpec(1), Ends::kStart)));
    Build(gFixedEndPosition,
          std::make_unique<const QMTextPosition>(PositionAt(QMAnchoredRangeSpec(0), Ends::kStart)));
    Build(gDocumentStart, std::make_unique<const Ends>(gDocument, Ends::kStart));
    Build(gDocumentEnd, std::make_unique<const Ends>(gDocument, Ends::kEnd));
    // The second argument is exclude-return. For a selection inside a paragraph that covers 10 to
    // 21 with its return at 20, this spec ends at 21 and gParagraphText below ends at 20, while
    // both start at 10.
    Build(gParagraphs, std::make_unique<const QMParagraphRangeSpec>(gSelection, 0));
    // Dereferences the slot filled just above, so the paragraph spec has to be built before its
    // two ends. Each end clones it and does not depend on it afterwards, so the order of release
    // does not matter.
    Build(gParagraphsStart, std::make_unique<const Ends>(*gParagraphs, Ends::kStart));
    Build(gParagraphsEnd, std::make_unique<const Ends>(*gParagraphs, Ends::kEnd));
    Build(gParagraphText, std::make_unique<const QMParagraphRangeSpec>(gSelection, 1));
    // As above, gParagraphText must already be built here.
    Build(gParagraphTextStart, std::make_unique<const Ends>(*gParagraphText, Ends::kStart));
    Build(gParagraphTextEnd, std::make_unique<const Ends>(*gParagraphText, Ends::kEnd));
    Build(gSentence, std::make_unique<const QMSentenceRangeSpec>(gSelection));
}
