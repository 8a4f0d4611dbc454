#pragma once

// The windows of the Format Assistant over Qt: the Format Assistant window
// (opened from the event loop, after the command that asked for it), its
// options dialog and the question asked before a script prints.

#include "QMFormatAssistantFactory.h"

class QPFormatAssistantFactory : public QMFormatAssistantFactory {
public:
    void ShowFormatAssistant() override;
    std::unique_ptr<QMFormatAssistantOptionsDialogImp> CreateOptionsDialog() override;
    std::unique_ptr<QMPreScanDialogImp> CreatePreScanDialog() override;
};
