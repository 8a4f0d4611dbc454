#pragma once

// Creates the print contexts that print into PDF files. Held program-wide.

#include "QMAbstractSingleton.h"
#include "QMFileSpec.h"
#include "QMPrintContext.h"

class QMPDFFactory : public QMAbstractSingleton<QMPDFFactory> {
public:
    // A context that writes the file at the settings' path, with
    // Letter pages until its page rectangle is set; an empty handle when
    // no context could be made.
    virtual QMPrintContext CreatePDFContext(const QMFileSpec& file) = 0;
};

// Registered while the program has no PDF output: no context.
class QMNullPDFFactory : public QMPDFFactory {
public:
    QMPrintContext CreatePDFContext(const QMFileSpec&) override { return QMPrintContext(); }
};
