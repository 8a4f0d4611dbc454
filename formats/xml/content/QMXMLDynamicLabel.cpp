/*
 * Carries header fields between the text and the cursor's "Type" attribute. Reading, the node
 * reader keeps the field's text and inserts an embedded object at the end of the flushed text;
 * writing, the object found at a run's start supplies the text. The last field type goes through a
 * renaming pair, and other texts pass through unchanged.
 */
#include "QMXMLDynamicLabel.h"

#include "QMEmbeddedHeaderObject.h"
#include "QMHeaderMgr.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QMXMLCursor.h"
#include "QMXMLText.h"

namespace {

constexpr char kLastRevised[] = "Last Revised";

}  // namespace

uint32_t DynamicLabelKind(const std::string& fieldText) {
    // The upper bound is inclusive, since kCollatedRevisions is itself a field type. The match is
    // exact, so a differing case gives 0.
    for (uint32_t type = QMHeaderField::kPage; type <= QMHeaderField::kCollatedRevisions; ++type)
        if (fieldText == QMHeaderField::Name(type)) return type;
    return 0;
}

std::string DynamicLabelTypeOf(const std::string& fieldText) {
    return fieldText == QMHeaderField::Name(QMHeaderField::kCollatedRevisions) ? kLastRevised : fieldText;
}

std::string FieldTextOfDynamicLabel(const std::string& type) {
    return type == kLastRevised ? QMHeaderField::Name(QMHeaderField::kCollatedRevisions) : type;
}

void QMXMLDynamicLabelNodeReader::ReadAttributes() {
    fFieldText = FieldTextOfDynamicLabel(GetCursor().GetAttribute("Type"));
}

// The field goes in after what was read so far: that is put into the
// text first.
void QMXMLDynamicLabelNodeReader::Finish() {
    const uint32_t kind = DynamicLabelKind(fFieldText);
    // Leaving before the flush keeps the content read so far pending.
    if (kind == 0) return;
    QMXMLText& factory = GetFactory();
    factory.Flush();
    QMTxText& text = factory.GetText();
    text.InsertEmbeddedRef(QMEmbeddedHeaderObject(fFieldText, kind), QMTextPosition(text.GetTextLength()));
}

void QMXMLDynamicLabelNodeWriter::Write() { GetCursor().SetAttribute("Type", DynamicLabelTypeOf(fFieldText)); }

std::unique_ptr<QMXMLNodeWriter> CreateDynamicLabelWriter(QMTxText& text, QMXMLCursor& cursor,
                                                          QMGenericRange<int> run) {
    QMEmbeddedHeaderObject field("", 0);
    // The search may hit a field further on, which belongs to a later run.
    if (text.FindEmbeddedRef(field, run.GetStart(), QMEmbeddedRefKind::kHeaderField) != run.GetStart()) return nullptr;
    return std::make_unique<QMXMLDynamicLabelNodeWriter>(cursor, field.GetFieldText());
}
