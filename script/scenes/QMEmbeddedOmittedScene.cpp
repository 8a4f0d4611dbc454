/*
 * Stores, reads and draws the small marker that stands in the text for an omitted scene. Both
 * loading constructors run the default one first, so the character format is set before the record
 * is loaded. Read and Write handle the base part and then the rectangle, and must keep to the same
 * order.
 */
#include "QMEmbeddedOmittedScene.h"

#include <vector>

#include "QMFontDesc.h"
#include "QMGraphics.h"
#include "QMIStream.h"
#include "QMOStream.h"
#include "QMProgramRangeSpecs.h"
#include "QMTxText.h"

QMEmbeddedOmittedScene::QMEmbeddedOmittedScene() : QMEmbeddedTextRef(QMEmbeddedRefKind::kOmittedScene, 0, 0) {
    const QMFontSpec font("Times New Roman", 12, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0);
    fText->SetCharFormat(QMFontDesc::QMFontDescFromSpec(font), QMProgramRangeSpecs::Document(), QMPrepareUndo::kNo);
}

QMEmbeddedOmittedScene::QMEmbeddedOmittedScene(TxBlockRef embed) : QMEmbeddedOmittedScene() { LoadFrom(embed); }

QMEmbeddedOmittedScene::QMEmbeddedOmittedScene(const TxEmbedRef& record) : QMEmbeddedOmittedScene() {
    LoadFrom(record);
}

void QMEmbeddedOmittedScene::Read(QMIStream& in) {
    QMEmbeddedTextRef::Read(in);
    in.ReadRect(fRect);
}

void QMEmbeddedOmittedScene::Write(QMOStream& out) const {
    QMEmbeddedTextRef::Write(out);
    out.WriteRect(fRect);
    WriteReserved(out);
}

QMPoint QMEmbeddedOmittedScene::GetSize(QMGraphics&) const { return {kMarkerSize, kMarkerSize}; }

void QMEmbeddedOmittedScene::Draw(QMGraphics& graphics, const QMRect& rect) const {
    graphics.FillRect(rect, fFillColor);
    const int32_t x = rect.x + 3;
    constexpr int32_t h = 11;
    // Line i runs from rect.y + i to rect.y + 10 - i: 0 to 10 for i = 0, and both ends at 5 for i
    // = 5, the tip.
    for (int32_t i = 0; i <= 5; ++i)
        graphics.DrawLines({{x + i, rect.y + i}, {x + i, rect.y + h - i - 1}}, fLineColor);
}
