#pragma once

// Creates print areas, the default printer's print settings and the
// platform part of a print manager. Held program-wide. It sits with the
// text's printing because every text asks its print area for the default
// printer's paper.

#include <memory>

#include "QMAbstractSingleton.h"
#include "QMPrintAreaImp.h"
#include "QMPrintSpec.h"

// What a platform may add to a print manager; none so far.
class QMPrintMgrPart {
public:
    virtual ~QMPrintMgrPart() = default;
};

class QMPrintFactory : public QMAbstractSingleton<QMPrintFactory> {
public:
    // A print area over the program-wide cache of the default printer.
    virtual std::shared_ptr<QMPrintAreaImp> CreatePrintArea() = 0;
    virtual QMPrintSpec CreateDefaultPrintSpec() = 0;
    virtual std::unique_ptr<QMPrintMgrPart> CreatePrintMgrPart(const QMPrintSpec&) { return nullptr; }
};

// Registered while the program has no printing: Letter paper, and
// print settings whose contexts print nothing.
class QMNullPrintFactory : public QMPrintFactory {
public:
    std::shared_ptr<QMPrintAreaImp> CreatePrintArea() override;
    QMPrintSpec CreateDefaultPrintSpec() override { return QMPrintSpec(); }

private:
    std::shared_ptr<QMPrinterPageCache> fCache;
};
