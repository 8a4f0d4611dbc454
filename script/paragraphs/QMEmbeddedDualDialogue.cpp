#include "QMEmbeddedDualDialogue.h"

#include "QMElement.h"
#include "QMElementList.h"
#include "QMIStream.h"
#include "QMOStream.h"
#include "QMTxText.h"

namespace {

// The element whose line a block spans.
constexpr int32_t kGeneral = 2;

}  // namespace

QMEmbeddedDualDialogue::QMEmbeddedDualDialogue()
    : QMEmbeddedRef(QMEmbeddedRefKind::kDualDialogue, 0, 0), fLeft(std::make_shared<QMTxText>(nullptr, nullptr)),
      fRight(std::make_shared<QMTxText>(nullptr, nullptr)) {}

QMEmbeddedDualDialogue::QMEmbeddedDualDialogue(const TxEmbedRef& record) : QMEmbeddedDualDialogue() {
    LoadFrom(record);
}

QMEmbeddedDualDialogue::QMEmbeddedDualDialogue(const QMElementList& elements, std::shared_ptr<QMTxText> left,
                                               std::shared_ptr<QMTxText> right)
    : QMEmbeddedRef(QMEmbeddedRefKind::kDualDialogue, 0, 0), fLeft(std::move(left)), fRight(std::move(right)) {
    if (const QMElement* general = elements.FindByTypeCode(kGeneral)) {
        const QMParagraphSpec& spec = general->GetParagraphSpec();
        fWidth = spec.GetRightIndent() - spec.GetLeftIndent();
    }
}

void QMEmbeddedDualDialogue::Read(QMIStream& in) {
    QMEmbeddedRef::Read(in);
    in.ReadObject(*fLeft);
    in.ReadObject(*fRight);
    in.ReadInt32(fWidth);
}

void QMEmbeddedDualDialogue::Write(QMOStream& out) const {
    QMEmbeddedRef::Write(out);
    out.WriteObject(*fLeft);
    out.WriteObject(*fRight);
    out.WriteInt32(fWidth);
    WriteReserved(out);
}

QMPoint QMEmbeddedDualDialogue::GetSize(QMGraphics&) const { return {fWidth, fHeight}; }
