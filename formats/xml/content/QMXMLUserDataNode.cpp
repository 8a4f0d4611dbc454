#include "QMXMLUserDataNode.h"

#include <memory>
#include <string>

#include "QMDocument.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMXMLFactory.h"

#include "QMParagraphDataMgr.h"
#include "QMParagraphRun.h"
#include "QMRTText.h"
#include "QMParagraphUserData.h"
#include "QMRangeSpec.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMSceneSummaries.h"
#include "QMStyleRunWalker.h"
#include "QMTxText.h"
#include "QMXMLCursor.h"
#include "QMXMLText.h"

namespace {

constexpr char kOffset[] = "Offset";
constexpr char kUserDocumentData[] = "UserDocumentData";
constexpr char kHolder[] = "root";
constexpr int32_t kBlock = 4096;
// An embedded object's characters.
constexpr int32_t kObjectLength = 2;

// Offsets at or after the object's end move back over it; one inside it
// goes to its start.
void RemoveObject(QMXML& xml, int32_t start) {
    const QMXML::Node root = xml.GetCursor();
    do {
        if (xml.GetAttribute(kOffset).empty()) continue;
        const int32_t value = xml.GetAttributeInt(kOffset);
        if (value >= start + kObjectLength) xml.SetAttributeInt(kOffset, value - kObjectLength);
        else if (value > start) xml.SetAttributeInt(kOffset, start);
    } while (xml.GoToNext());
    xml.SetCursor(root);
}

std::string Serialise(QMXMLCursor& cursor) {
    QMMemObject block(kBlock, kBlock);
    {
        QMOStream out(block);
        cursor.Write(out);
    }
    return std::string(block.GetData(), size_t(block.GetLength()));
}

}  // namespace

void QMXMLUserDataNodeReader::ReadDocumentData(QMXMLCursor& cursor, QMDocument& document) {
    if (!cursor.EnterChild(kUserDocumentData)) return;
    QMDocumentUserData& data = *document.GetUserData();
    data.clear();
    do data.push_back(Serialise(*cursor.CopyCurrent()));
    while (cursor.GoToNextSiblingNamed(kUserDocumentData));
    cursor.GoToParent();
}

void QMXMLUserDataNodeReader::Read() {
    if (QMXMLParagraphFormat* paragraph = GetFactory().GetCurrentParagraph())
        paragraph->userData.push_back(std::make_shared<QMParagraphUserData>(GetCursor()));
}

namespace {

// The items go to the record of the paragraph (made when it has none, like
// `blank`), their offsets moved past the paragraph's objects.
void Attach(QMAbstractParagraphDataMgr& records, const QMAbstractParagraphRun& blank, QMTxText& text,
            const std::vector<std::shared_ptr<QMParagraphUserData>>& items, QMGenericRange<int> paragraph) {
    if (items.empty()) return;
    QMAbstractParagraphRun* record = records.FindRun(paragraph.GetStart());
    if (!record) {
        records.SetRunData(blank, paragraph.GetStart());
        record = records.FindRun(paragraph.GetStart());
    }
    if (!record) return;
    for (const auto& item : items) record->GetAttached().push_back(item);
    // In text order: each object goes in where the text read so far has it.
    if (paragraph.GetStart() >= paragraph.GetEnd()) return;
    QMStyleRunWalker runs(text, QMRangeSpec(paragraph));
    while (runs.Next())
        if (runs.GetEmbedReference() != 0) record->AdjustAttached(kObjectLength, runs.GetRunRange().GetStart());
}

}  // namespace

void AttachParagraphUserData(QMSPText& script, const std::vector<std::shared_ptr<QMParagraphUserData>>& items,
                             QMGenericRange<int> paragraph) {
    Attach(script.GetParagraphDataMgr(), QMSPParagraphRun(), QMTxTextOf(script), items, paragraph);
}

void AttachParagraphUserData(QMTxText& text, const std::vector<std::shared_ptr<QMParagraphUserData>>& items,
                             QMGenericRange<int> paragraph) {
    if (auto* rich = dynamic_cast<QMRTText*>(&text))
        Attach(rich->GetParagraphDataMgr(), QMTextParagraphRun(), text, items, paragraph);
}

QMAbstractParagraphRun* FindTextParagraphRecord(QMTxText& text, int32_t offset) {
    auto* rich = dynamic_cast<QMRTText*>(&text);
    return rich ? rich->GetParagraphDataMgr().FindRun(offset) : nullptr;
}

// Each item is written from a copy: the held item keeps the offsets that
// follow the text in memory.
void QMXMLUserDataNodeWriter::Write(QMXMLCursor& cursor, QMAbstractParagraphRun& record,
                                    const std::vector<int32_t>& objects) {
    for (const auto& keeper : record.GetAttached()) {
        auto* item = dynamic_cast<QMParagraphUserData*>(keeper.get());
        if (!item) continue;
        const std::shared_ptr<QMXML> copy = item->GetXML().Clone();
        // From the last object back, so that each start still holds.
        for (auto start = objects.rbegin(); start != objects.rend(); ++start) RemoveObject(*copy, *start);
        if (const auto* xml = dynamic_cast<const QMXMLCursor*>(copy.get())) cursor.AppendCopyOf(*xml);
    }
}

// An entry that no longer parses (it never should) is left out rather than
// failing the save.
void QMXMLUserDataNodeWriter::Write(QMXMLCursor& cursor, const std::vector<std::string>& documentData) {
    QMXMLFactory* factory = QMXMLFactory::Instance();
    if (!factory) return;
    for (const std::string& entry : documentData) {
        std::unique_ptr<QMXMLCursor> held = factory->CreateXML();
        if (!held->Parse(entry.data(), entry.size())) continue;
        if (held->GetNodeName() != kHolder && !held->EnterChild(kHolder)) continue;
        if (held->EnterChild(kUserDocumentData)) cursor.AppendCopyOf(*held);
    }
}
