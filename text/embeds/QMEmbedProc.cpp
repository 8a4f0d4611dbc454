#include "QMEmbedProc.h"

#include "QMEmbeddedRef.h"
#include "QMEmbeddedRefMsgHandler.h"
#include "QMTxConversions.h"
#include "QMTxFactory.h"
#include "QMTxText.h"
#include "TxDevice.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxForeignDC.h"
#include "TxEmbedOps.h"
#include "TxMemory.h"

namespace {

// The offset of the embed's characters: the run that holds its record.
int32_t OffsetOf(TxDocRef document, const TxEmbedRef* embed) {
    const TxBlockRef block = TxHandleFromData(embed);
    for (int32_t offset = 0;; offset += 2) {
        const TxBlockRef found = TxFindNextEmbed(document, &offset, 0, 0);
        if (found == 0) return -1;
        if (found == block) return offset;
    }
}

QMTxText* TextOf(TxDocRef document) {
    if (document == 0) return nullptr;
    return dynamic_cast<QMTxText*>(static_cast<QMTxWrapper*>(TxGetOwner(document)));
}

int32_t Measure(TxDocRef document, TxEmbedRef& embed, QMTxText& text, QMEmbeddedRefMsgHandler& handler,
                int32_t kind) {
    std::optional<QMGraphics> graphics = QMEmbedGraphicsFor(document);
    if (!graphics) return 1;
    const QMPoint size = handler.GetEmbedSize(kind, text, embed, *graphics);
    embed.width = size.x;
    embed.height = size.y;
    embed.descent = handler.GetEmbedDescent(text, embed);
    return 1;
}

// The object is drawn where the engine draws the line now (a line's
// bitmap, a page being imaged): for the call, the document's context is
// that one, so that the surface made for the document draws there too.
// Every use taken of the document's device is given back.
int32_t Draw(TxDocRef document, TxEmbedRef& embed, QMTxText& text, QMEmbeddedRefMsgHandler& handler, int32_t kind,
             const void* argument) {
    TxDevice* device = TxGetCurrentDrawingDevice(TxGetGlobals(document));
    TxGraphicsContext* drawing = device ? TxGetDeviceDC(device) : nullptr;
    TxGraphicsContext* own = TxGetDocumentDC(document);
    const bool swapped = drawing != nullptr && drawing != own;
    if (swapped) TxSwapDocumentContext(document, drawing);
    {
        std::optional<QMGraphics> graphics = QMEmbedGraphicsFor(document);
        if (graphics && argument)
            handler.DrawEmbed(kind, text, embed, *graphics, QMRectFromEdges(*static_cast<const TxRect*>(argument)));
    }
    if (swapped) {
        TxSwapDocumentContext(document, own);
        TxReleaseDocumentDC(document);
        TxReleaseDocumentDC(document);
    }
    TxReleaseDocumentDC(document);
    if (device) TxReleaseDeviceDC(device);
    return 1;
}

}  // namespace

std::optional<QMGraphics> QMEmbedGraphicsFor(TxDocRef document) {
    QMTxText* text = TextOf(document);
    if (!text || !QMTxFactory::Instance()) return std::nullopt;
    return text->CreateGraphics();
}

int32_t QMEmbedProc(TxDocRef document, TxEmbedRef* embed, int32_t type, int32_t verb, int32_t value,
                    void* argument, intptr_t argument2) {
    // Only the program's own type holds a reference record in its data.
    QMTxText* text = type == kQMEmbedType ? TextOf(document) : nullptr;
    QMEmbeddedRefMsgHandler* handler = text ? text->GetEmbeddedRefMsgHandler() : nullptr;
    const int32_t kind = handler ? QMEmbeddedRef(*embed).kind : QMEmbeddedRefKind::kNone;
    if (!handler || !handler->HandlesKind(kind))
        return TxDefaultEmbedProc(document, embed, type, verb, value, argument, argument2);
    switch (verb) {
    case kTxEmbedDraw:
        return Draw(document, *embed, *text, *handler, kind, argument);
    case kTxEmbedMeasure:
        return Measure(document, *embed, *text, *handler, kind);
    case kTxEmbedMouseDown:
    case kTxEmbedDoubleClick: {
        TxDefaultEmbedProc(document, embed, type, verb, value, argument, argument2);
        const QMEmbedClick click = verb == kTxEmbedDoubleClick ? QMEmbedClick::kDouble : QMEmbedClick::kSingle;
        handler->ClickEmbed(kind, *text, *embed, OffsetOf(document, embed), click);
        // The click is the object's: what its handler made of it (the
        // object selected) stands, and the engine places no caret over it.
        return 1;
    }
    case kTxEmbedRelease:
        handler->DisposeEmbed(kind, *text, *embed);
        return 0;
    default:
        return 0;
    }
}
