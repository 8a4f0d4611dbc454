#pragma once

// Creates the windows of the Format Assistant. Held program-wide; its
// other operations arrive with the subsystem that implements it.

#include <memory>

#include "QMAbstractSingleton.h"
#include "QMPreScanDialogImp.h"

class QMFormatAssistantFactory : public QMAbstractSingleton<QMFormatAssistantFactory> {
public:
    // The question asked before a script prints (QMPreScanDialog).
    virtual std::unique_ptr<QMPreScanDialogImp> CreatePreScanDialog() = 0;
};

// Registered while the program has no such window: the question is never
// shown and cancels the printout.
class QMNullFormatAssistantFactory : public QMFormatAssistantFactory {
public:
    std::unique_ptr<QMPreScanDialogImp> CreatePreScanDialog() override {
        return std::make_unique<QMNullPreScanDialogImp>();
    }
};
