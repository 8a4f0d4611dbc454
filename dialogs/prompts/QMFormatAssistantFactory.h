#pragma once

// Creates the windows of the Format Assistant. Held program-wide.

#include <memory>

#include "QMAbstractSingleton.h"
#include "QMFormatAssistantOptionsDialog.h"
#include "QMPreScanDialogImp.h"

class QMFormatAssistantFactory : public QMAbstractSingleton<QMFormatAssistantFactory> {
public:
    // Opens the Format Assistant window over the active script once the
    // current command has returned (a window open before is replaced).
    virtual void ShowFormatAssistant() = 0;
    virtual std::unique_ptr<QMFormatAssistantOptionsDialogImp> CreateOptionsDialog() = 0;
    // The question asked before a script prints (QMPreScanDialog).
    virtual std::unique_ptr<QMPreScanDialogImp> CreatePreScanDialog() = 0;
};

// Registered while the program has no such window: nothing opens, the
// options are never shown (Cancel), and the question before printing
// cancels the printout.
class QMNullFormatAssistantFactory : public QMFormatAssistantFactory {
public:
    void ShowFormatAssistant() override {}
    std::unique_ptr<QMFormatAssistantOptionsDialogImp> CreateOptionsDialog() override { return nullptr; }
    std::unique_ptr<QMPreScanDialogImp> CreatePreScanDialog() override {
        return std::make_unique<QMNullPreScanDialogImp>();
    }
};
