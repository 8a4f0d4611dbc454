#include "QMTxText.h"

#include "QMDefaultFontSpecs.h"
#include "QMEmbeddedRefIterator.h"
#include "QMEmbeddedRefMsgHandler.h"
#include "QMFontMappingMgr.h"
#include "QMTextEditWatcher.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMTxHooks.h"
#include "QMTxTextScroller.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxRuns.h"
#include "TxScrap.h"

namespace {

// The engine document's caller value for program texts.
constexpr int32_t kProgramTextUserData = -2;
// The page area of a new text, until a pane gives it its own.
constexpr QMRect kNewViewRect(0, 0, 100, 100);

}  // namespace

QMTxText::QMTxText(QMUndoMgr* undoMgr, QMTextListener* listener)
    : QMTxTextEditing(undoMgr, listener) {
    Initialize();
}

QMTxText::QMTxText(TxDocRef document, QMTxWrap how, QMUndoMgr* undoMgr, QMTextListener* listener)
    : QMTxTextEditing(document, how, undoMgr, listener) {
    Initialize();
}

QMTxText::~QMTxText() { QMTextEditWatcher::TextGone(this); }

void QMTxText::Initialize() {
    fScroller = std::make_unique<QMTxTextScroller>(*this);
    if (!IsBorrowed()) {
        const TxDocRef document = GetEngineDocument();
        QMInstallTextHooks(document);
        ApplyTextAttributes();
        SetViewRect(kNewViewRect);
        TxSetUserData(document, kProgramTextUserData);
        // A new text is typed in the program's screenplay face, not the
        // engine's default. Nothing observes a text still being built, so
        // the face is set without the notifications of a format change.
        if (GetTextLength() == 0)
            QMEmbeddedRefIterator(*this).SetFontName(QMMapFontName(ApplicationDefaultFontName()), kTxDrawNothing,
                                                     QMRangeSpec(0, 0));
    }
    SetNotifyEnabled(true);
}
