/*
 * Writes one paragraph through the cursor: its attributes first, then a node for each style run.
 * The base class fixes that order in Write and leaves the steps virtual, so plain text and script
 * paragraphs differ in their attributes and in the writers they create for runs and objects.
 * Attached user data follows the runs, with the embedded objects given as offsets from the
 * paragraph's start. The script variant works against a copy of the paragraph's element, leaving
 * out paragraph attributes that equal the element's.
 */
#include "QMXMLParagraphNodeWriter.h"

#include "QMElement.h"
#include "QMParagraphRun.h"
#include "QMRangeSpec.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMSceneNumberMgr.h"
#include "QMSceneSummaries.h"
#include "QMTxText.h"
#include "QMXMLDynamicLabel.h"
#include "QMXMLCursor.h"
#include "QMXMLLineHeight.h"
#include "QMXMLSPEmbeddedRef.h"
#include "QMXMLParagraphAttributes.h"
#include "QMXMLUserDataNode.h"
#include "QMXMLSceneProperties.h"
#include "QMXMLScriptNote.h"
#include "QMScriptNoteMgr.h"
#include "QMXMLStyleRuns.h"
#include "QMXMLTabStops.h"
#include "QMXMLTextNodeWriter.h"

void QMXMLParagraphNodeWriter::Write() {
    WriteAttributes();
    WriteRuns();
}

QMParagraphDesc QMXMLParagraphNodeWriter::GetParagraphDesc() const {
    return fText.GetParagraphFormat(QMRangeSpec(fParagraph));
}

void QMXMLParagraphNodeWriter::WriteAttributes() { QMXMLParagraphAttributes(GetCursor()).Write(GetParagraphDesc()); }

void QMXMLParagraphNodeWriter::WriteRuns() {
    // FIXME: script notes anchored in the paragraph go first, with the
    // script notes section.
    if (fParagraph.GetStart() >= fParagraph.GetEnd()) {
        // An empty paragraph's one run carries the format at the paragraph.
        CreateRunWriter(QMGenericRange<int>(fParagraph.GetStart(), fParagraph.GetStart()), std::nullopt)->Write();
        return;
    }
    // Both factories are virtual, so a derived class changes how a run is written without
    // repeating this walk. Each must return a writer, as the result is called unchecked.
    for (const QMXMLStyleRun& run : fRuns.Within(fParagraph))
        (run.object ? CreateObjectWriter(run.range, run.font) : CreateRunWriter(run.range, run.font))->Write();
}

std::unique_ptr<QMXMLNodeWriter> QMXMLParagraphNodeWriter::CreateRunWriter(QMGenericRange<int> run,
                                                                          std::optional<QMFontDesc> font) {
    return std::make_unique<QMXMLTxTextNodeWriter>(fText, GetCursor(), run, std::move(font));
}

// The fallback for objects: they are written as an ordinary run, through whichever CreateRunWriter
// the derived class supplies.
std::unique_ptr<QMXMLNodeWriter> QMXMLParagraphNodeWriter::CreateObjectWriter(QMGenericRange<int> run,
                                                                             std::optional<QMFontDesc> font) {
    return CreateRunWriter(run, std::move(font));
}

void QMXMLTextParagraphNodeWriter::WriteRuns() {
    // The runs go first, then user data, then tab stops, each of the last two when there is
    // something to write.
    QMXMLParagraphNodeWriter::WriteRuns();
    if (QMAbstractParagraphRun* record = FindTextParagraphRecord(GetText(), GetParagraph().GetStart());
        record && !record->GetAttached().empty()) {
        std::vector<int32_t> objects;
        // Offsets count from the paragraph, not the text: an object at 125 in a paragraph starting
        // at 120 is listed as 5.
        for (const QMXMLStyleRun& run : GetRuns().Within(GetParagraph()))
            if (run.object) objects.push_back(run.range.GetStart() - GetParagraph().GetStart());
        QMXMLUserDataNodeWriter().Write(GetCursor(), *record, objects);
    }
    std::vector<QMTabStop> tabStops = GetText().GetTabStops(QMRangeSpec(GetParagraph()));
    if (!tabStops.empty()) QMXMLTabStopsNodeWriter(GetCursor(), std::move(tabStops)).Write();
}

std::unique_ptr<QMXMLNodeWriter> QMXMLTextParagraphNodeWriter::CreateObjectWriter(QMGenericRange<int> run,
                                                                                 std::optional<QMFontDesc> font) {
    // A null result means that the run does not start with a header field, and the object falls
    // back to the base class's run writer.
    if (std::unique_ptr<QMXMLNodeWriter> field = CreateDynamicLabelWriter(GetText(), GetCursor(), run)) return field;
    return QMXMLParagraphNodeWriter::CreateObjectWriter(run, std::move(font));
}

QMXMLSPParagraphNodeWriter::QMXMLSPParagraphNodeWriter(QMSPText& text, QMXMLCursor& cursor,
                                                       QMGenericRange<int> paragraph, const QMXMLStyleRuns& runs)
    : QMXMLParagraphNodeWriter(QMTxTextOf(text), cursor, paragraph, runs), fScript(text),
      fElement(std::make_unique<QMElement>()) {
    // Fetched once, at construction: the attributes, the scene heading test and the run writers
    // all use this copy, so the writer must be made while the paragraph start is valid.
    fScript.CopyElementAt(*fElement, paragraph.GetStart());
}

// Defined here, where QMElement is a complete type, as deleting the held element requires.
QMXMLSPParagraphNodeWriter::~QMXMLSPParagraphNodeWriter() = default;

void QMXMLSPParagraphNodeWriter::Write() {
    // Runs this class's own WriteAttributes and the inherited WriteRuns. The user data comes after
    // them, and a paragraph without a record or attached items ends here.
    QMXMLParagraphNodeWriter::Write();
    QMSPParagraphRun* record = fScript.GetParagraphDataMgr().FindRun(GetParagraph().GetStart());
    if (!record || record->GetAttached().empty()) return;
    std::vector<int32_t> objects;
    for (const QMXMLStyleRun& run : GetRuns().Within(GetParagraph()))
        if (run.object) objects.push_back(run.range.GetStart() - GetParagraph().GetStart());
    QMXMLUserDataNodeWriter().Write(GetCursor(), *record, objects);
}

void QMXMLSPParagraphNodeWriter::WriteAttributes() {
    const QMRangeSpec range(GetParagraph());
    QMParagraphDesc desc = GetParagraphDesc();
    // Elements hold their space before in lines of their font.
    const int32_t lineHeight = QMLineHeightOfStyle(GetText(), desc.GetStyleSheetID());
    // A space of 24 over a line height of 12 is written as 2. A height of 0, for a text without
    // that named style, gives 0 instead of a division by zero.
    desc.SetSpaceBefore(lineHeight > 0 ? desc.GetSpaceBefore() / lineHeight : 0);
    // The comparison comes after the conversion, because the element's space before is in lines
    // too; compared earlier, equal spacing would look different. The cast selects the comparison
    // of the spec part.
    if (!static_cast<const QMParagraphSpec&>(desc).Equals(fElement->GetParagraphSpec()))
        QMXMLParagraphAttributes(GetCursor()).Write(desc);
    // Empty texts are left out; on reading, an empty number, bookmark or label sets nothing in the
    // record.
    if (const QMSPParagraphRun* record = fScript.GetParagraphDataMgr().FindRun(GetParagraph().GetStart())) {
        if (!record->GetNumber().empty()) GetCursor().SetAttribute("Number", record->GetNumber());
        if (!record->GetBookmark().empty()) GetCursor().SetAttribute("Bookmark", record->GetBookmark());
        if (!record->GetLabel().empty()) GetCursor().SetAttribute("Label", record->GetLabel());
    }
    // The scene is addressed by its heading's start, so this applies to scene heading paragraphs
    // alone.
    if (fElement->GetTypeCode() == QMSceneNumberMgr::kSceneHeading)
        QMXMLScenePropertiesNodeWriter(GetCursor()).Write(QMScene(&fScript, GetParagraph().GetStart()));
    WriteNotes();
    // The name is what the reader looks the element up by. It is set after the scene properties
    // and notes, so their writers must leave the cursor on this paragraph.
    GetCursor().SetAttribute("Type", fElement->GetName());
}

// The notes anchored here that the manager knows, in the run's order.
void QMXMLSPParagraphNodeWriter::WriteNotes() {
    const QMSPParagraphRun* record = fScript.GetParagraphDataMgr().FindRun(GetParagraph().GetStart());
    if (!record) return;
    const QMScriptNoteMgr& notes = fScript.GetTextData().GetScriptNoteMgr();
    // An ID that finds no note, or a note without an anchor, is passed over and the rest are still
    // written.
    for (const int32_t id : record->GetNoteIds())
        if (const QMScriptNote* note = notes.FindNote(id); note && note->HasAnchor())
            QMXMLScriptNoteWriter(GetCursor(), *note).Write();
}

std::unique_ptr<QMXMLNodeWriter> QMXMLSPParagraphNodeWriter::CreateRunWriter(QMGenericRange<int> run,
                                                                            std::optional<QMFontDesc> font) {
    // The writer is given this object's element by reference, so it must not be used after the
    // paragraph writer is gone.
    return std::make_unique<QMXMLSPTextNodeWriter>(GetText(), GetCursor(), run, *fElement, std::move(font));
}

// Dual-dialogue blocks and omitted scenes as their elements; any other
// object as text.
std::unique_ptr<QMXMLNodeWriter> QMXMLSPParagraphNodeWriter::CreateObjectWriter(QMGenericRange<int> run,
                                                                               std::optional<QMFontDesc> font) {
    if (std::unique_ptr<QMXMLNodeWriter> object = CreateSPEmbeddedRefWriter(fScript, GetCursor(), run)) return object;
    return CreateRunWriter(run, std::move(font));
}
