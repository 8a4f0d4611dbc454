#pragma once

// The windows of the Format Assistant over Qt; so far the question asked
// before a script prints.

#include "QMFormatAssistantFactory.h"

class QPFormatAssistantFactory : public QMFormatAssistantFactory {
public:
    std::unique_ptr<QMPreScanDialogImp> CreatePreScanDialog() override;
};
