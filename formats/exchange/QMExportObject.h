#pragma once

// The common part of every export: the document's text, the output stream
// it owns and the name shown in the progress message. Export runs the
// object as a step-wise job under the progress dialog, one step after the
// other from offset 0 until DoStep answers that nothing remains; progress
// is counted in characters of the text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "QMCoreExportObjectFactory.h"
#include "QMIncrementalActionTaker.h"

class QMMemObject;
class QMMultiPageText;
class QMOStream;
class QMTextInterface;

class QMExportObject : public QMCoreExportObject, public QMIncrementalActionTaker {
public:
    // The text may be null (nothing to write); the stream is owned.
    QMExportObject(QMTextInterface* text, std::unique_ptr<QMOStream> out, std::string name);
    ~QMExportObject() override;
    QMExportObject(const QMExportObject&) = delete;
    QMExportObject& operator=(const QMExportObject&) = delete;

    int32_t ExportToText(const char** bytes) override;
    int32_t Export() override;

    // The memory object the stream writes into, for ExportToText; not owned.
    void SetMemoryBackEnd(const QMMemObject* block) { fBlock = block; }
    const std::string& GetName() const { return fName; }
    // The export progress text followed directly by the name.
    std::string GetProgressMessage() const;
    // The text's length; an export without a text has none.
    int32_t GetStepCount() override;
    void OnDone() override {}

protected:
    QMMultiPageText* GetText() const { return fText; }
    QMOStream* GetStream() const { return fOut.get(); }
    // Writes the bytes as they are.
    void WriteBytes(std::string_view bytes);

private:
    QMMultiPageText* fText;  // not owned
    std::unique_ptr<QMOStream> fOut;
    std::string fName;
    const QMMemObject* fBlock = nullptr;
};
