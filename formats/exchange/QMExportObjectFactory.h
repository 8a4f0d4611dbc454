#pragma once

// The export object factory of the program: picks the export class by the
// format's identifier (exact comparison) and builds its output stream over
// the memory object or the file stream. Every text export writes the
// document's main text through a text stream; an identifier that names no
// export built here gives plain text.

#include "QMCoreExportObjectFactory.h"

class QMExportObjectFactory : public QMCoreExportObjectFactory {
public:
    std::unique_ptr<QMCoreExportObject> CreateExportObject(const std::string& identifier, QMDocument& document,
                                                           const std::string& name, QMMemObject& block) override;
    std::unique_ptr<QMCoreExportObject> CreateExportObject(const std::string& identifier, QMDocument& document,
                                                           const std::string& name, QMFileStream& file) override;
};
