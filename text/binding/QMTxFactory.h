#pragma once

// Creates the platform objects of the text panes. Held program-wide.

#include <memory>

#include "QMAbstractSingleton.h"
#include "QMGraphicsImp.h"
#include "TxTypes.h"

class QMTxFactory : public QMAbstractSingleton<QMTxFactory> {
public:
    // A surface over the context the document draws into now, which can
    // draw engine documents (a QMTxGraphicsImp); wrap it in QMTxGraphics.
    virtual std::shared_ptr<QMGraphicsImp> CreateGraphics(TxDocRef document) = 0;
};

// Registered while the program has no text panes: its surfaces draw
// nothing and measure empty.
class QMNullTxFactory : public QMTxFactory {
public:
    std::shared_ptr<QMGraphicsImp> CreateGraphics(TxDocRef document) override;
};
