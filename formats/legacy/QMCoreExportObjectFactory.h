#pragma once

// Creates the objects that export a document to the other file formats.
// Held program-wide. A save-as format names the format by its export
// identifier (QMExportFormatIDs.h) and never sees the export classes.

#include <cstdint>
#include <memory>
#include <string>

#include "QMAbstractSingleton.h"

class QMDocument;
class QMFileStream;
class QMMemObject;

// One document's text written into one output stream, step by step under
// the program's progress dialog.
class QMCoreExportObject {
public:
    virtual ~QMCoreExportObject() = default;
    // Export, then the bytes written: `bytes` points into the memory
    // object the export was made over (null without a stream); answers
    // their count.
    virtual int32_t ExportToText(const char** bytes) = 0;
    // Writes the whole output; 0 when it ran to the end. Stream failures
    // are thrown.
    virtual int32_t Export() = 0;
};

class QMCoreExportObjectFactory : public QMAbstractSingleton<QMCoreExportObjectFactory> {
public:
    // A new export object over the memory object or the file stream (each
    // emptied by the output stream built on it), or null when there is
    // none. An identifier nobody knows gives a plain text export.
    virtual std::unique_ptr<QMCoreExportObject> CreateExportObject(const std::string& identifier,
                                                                   QMDocument& document, const std::string& name,
                                                                   QMMemObject& block) = 0;
    virtual std::unique_ptr<QMCoreExportObject> CreateExportObject(const std::string& identifier,
                                                                   QMDocument& document, const std::string& name,
                                                                   QMFileStream& file) = 0;
};

// Registered while the program has no export formats: no export object.
class QMNullCoreExportObjectFactory : public QMCoreExportObjectFactory {
public:
    std::unique_ptr<QMCoreExportObject> CreateExportObject(const std::string&, QMDocument&, const std::string&,
                                                           QMMemObject&) override {
        return nullptr;
    }
    std::unique_ptr<QMCoreExportObject> CreateExportObject(const std::string&, QMDocument&, const std::string&,
                                                           QMFileStream&) override {
        return nullptr;
    }
};
