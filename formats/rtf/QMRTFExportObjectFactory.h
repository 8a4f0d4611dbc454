#pragma once

// The program's export object factory with RTF: "public.rtf" gives the
// RTF export object, every other identifier what QMExportObjectFactory
// gives.

#include "QMExportObjectFactory.h"

class QMRTFExportObjectFactory : public QMExportObjectFactory {
public:
    std::unique_ptr<QMCoreExportObject> CreateExportObject(const std::string& identifier, QMDocument& document,
                                                           const std::string& name, QMMemObject& block) override;
    std::unique_ptr<QMCoreExportObject> CreateExportObject(const std::string& identifier, QMDocument& document,
                                                           const std::string& name, QMFileStream& file) override;
};
