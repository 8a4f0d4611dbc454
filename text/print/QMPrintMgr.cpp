/*
 * Takes the platform part at construction, null without a factory, and lets Prepare decide whether
 * Print runs.
 */
#include "QMPrintMgr.h"

QMPrintMgr::QMPrintMgr(QMPrintSpec spec, QMDocument* document) : fSpec(std::move(spec)), fDocument(document) {
    // spec is already moved from here, so fSpec is passed.
    if (QMPrintFactory* factory = QMPrintFactory::Instance()) fPart = factory->CreatePrintMgrPart(fSpec);
}

QMPrintMgr::~QMPrintMgr() = default;

void QMPrintMgr::Run() {
    if (Prepare()) Print();
}
