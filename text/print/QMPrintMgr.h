#pragma once

// The base of the print managers (a script, a text document, index cards,
// an outline): made by the command that prints with print settings
// and the document; Prepare settles the settings (as a rule in the print
// dialog) and Print builds the print object and runs it.

#include <memory>

#include "QMPrintFactory.h"
#include "QMPrintSpec.h"

class QMDocument;

class QMPrintMgr {
public:
    // The platform part comes from the registered print factory.
    QMPrintMgr(QMPrintSpec spec, QMDocument* document);
    virtual ~QMPrintMgr();
    QMPrintMgr(const QMPrintMgr&) = delete;
    QMPrintMgr& operator=(const QMPrintMgr&) = delete;

    // True to go on and print; false when the user cancelled.
    virtual bool Prepare() = 0;
    virtual void Print() = 0;

    // Prepares and prints only when Prepare went on: a cancelled print
    // dialog prints nothing.
    void Run();

    const QMPrintSpec& GetPrintSpec() const { return fSpec; }
    QMDocument* GetDocument() const { return fDocument; }
    QMPrintMgrPart* GetPlatformPart() const { return fPart.get(); }

private:
    QMPrintSpec fSpec;
    std::unique_ptr<QMPrintMgrPart> fPart;
    QMDocument* fDocument;
};
