#pragma once

// Contexts lent by the program: a document draws into a context of one of
// the program's own graphics objects (a printer page, an offscreen picture,
// another pane) between TxUseForeignDC and TxRestoreDC. The lent context
// stays the program's; the engine neither releases nor resets it.

#include "TxGraphicsContext.h"
#include "TxTypes.h"

// Lends the context, prepared as any context taken afresh (a non-zero scale
// in the scaling gives anisotropic mapping); answers the context the
// document's device held before, for TxRestoreDC.
TxGraphicsContext* TxUseForeignDC(TxDocRef document, TxGraphicsContext* context, const TxScaling& scaling);
// Gives the document its own context back; the use count never goes below 0.
void TxRestoreDC(TxDocRef document, TxGraphicsContext* previous);

// The context the document draws into now, taken for the program's own
// drawing (a use is added, so a window's context stays held); give it back
// with TxReleaseDocumentDC. Null when the document draws nowhere.
TxGraphicsContext* TxGetDocumentDC(TxDocRef document);
void TxReleaseDocumentDC(TxDocRef document);

// Scoped lending.
class TxForeignDCScope {
public:
    TxForeignDCScope(TxDocRef document, TxGraphicsContext* context, const TxScaling& scaling)
        : fDocument(document), fPrevious(TxUseForeignDC(document, context, scaling)) {}
    ~TxForeignDCScope() { TxRestoreDC(fDocument, fPrevious); }
    TxForeignDCScope(const TxForeignDCScope&) = delete;
    TxForeignDCScope& operator=(const TxForeignDCScope&) = delete;

private:
    TxDocRef fDocument;
    TxGraphicsContext* fPrevious;
};
