#pragma once

// The PDF factory of the window layer: PDF contexts over QPdfWriter.

#include <memory>

#include "QMPDFFactory.h"
#include "QPPrintToPDFContext.h"

class QPPDFFactory : public QMPDFFactory {
public:
    QMPrintContext CreatePDFContext(const QMFileSpec& file) override {
        return QMPrintContext(std::make_shared<QPPrintToPDFContext>(file.GetPath()));
    }
};
