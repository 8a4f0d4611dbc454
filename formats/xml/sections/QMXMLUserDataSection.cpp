#include "QMXMLUserDataSection.h"

#include <memory>
#include <string>

#include "QMDocument.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMXMLCursor.h"
#include "QMXMLFactory.h"

namespace {

constexpr char kUserDocumentData[] = "UserDocumentData";
constexpr char kHolder[] = "root";
constexpr int32_t kBlock = 4096;

std::string Serialise(QMXMLCursor& cursor) {
    QMMemObject block(kBlock, kBlock);
    {
        QMOStream out(block);
        cursor.Write(out);
    }
    return std::string(block.GetData(), size_t(block.GetLength()));
}

}  // namespace

void QMXMLUserDataSection::Read(QMXMLCursor& cursor) {
    if (!cursor.EnterChild(kUserDocumentData)) return;
    QMDocumentUserData& data = *fDocument.GetUserData();
    data.clear();
    do data.push_back(Serialise(*cursor.CopyCurrent()));
    while (cursor.GoToNextSiblingNamed(kUserDocumentData));
    cursor.GoToParent();
}

// An entry that no longer parses (it never should) is left out rather than
// failing the save.
void QMXMLUserDataSection::Write(QMXMLCursor& cursor) {
    QMXMLFactory* factory = QMXMLFactory::Instance();
    if (!factory) return;
    for (const std::string& entry : *fDocument.GetUserData()) {
        std::unique_ptr<QMXMLCursor> held = factory->CreateXML();
        if (!held->Parse(entry.data(), entry.size())) continue;
        if (held->GetNodeName() != kHolder && !held->EnterChild(kHolder)) continue;
        if (held->EnterChild(kUserDocumentData)) cursor.AppendCopyOf(*held);
    }
}
