#include "QMXMLNodeReader.h"

#include <memory>

#include "QMNotificationCenter.h"
#include "QMProgressMessages.h"
#include "QMXMLCursor.h"
#include "QMXMLText.h"

namespace {

constexpr int32_t kProgressStep = 20;

bool IsLeafWithoutName(int32_t type) {
    return type == kQMXMLTextNode || type == kQMXMLCDataNode || type == kQMXMLCommentNode;
}

// Main thread only, like all reading.
int32_t gProgressCount = 0;

}  // namespace

int32_t QMXMLNodeReader::GetProgressCount() { return gProgressCount; }

void QMXMLNodeReader::ProgressTick() {
    if (++gProgressCount % kProgressStep != 0) return;
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostMessage(QMNotification(QMProgressMessages::QMIncrementProgressMessage(kProgressStep, {}), nullptr));
}

void QMXMLNodeReader::ReadChildren() {
    ProgressTick();
    ReadAttributes();
    ReadBody();
    Finish();
    if (!fCursor.GoToFirstChild()) return;
    do {
        // A run of paragraphs the parse kept out of the tree stands there
        // as one comment: each is read in its place.
        if (fCursor.GetNodeType() == kQMXMLCommentNode &&
            fCursor.ReadHeldBack([this] { fFactory.CreateReader()->Read(); }))
            continue;
        // Text and comments have no name a factory knows and no children:
        // the null reader they would get reads nothing of them.
        if (IsLeafWithoutName(fCursor.GetNodeType())) continue;
        const std::unique_ptr<QMXMLNodeReader> reader = fFactory.CreateReader();
        reader->Read();
    } while (fCursor.GoToNextSibling());
    fCursor.GoToParent();
}
