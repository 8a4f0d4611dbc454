#pragma once

// The common part of every importer: a step-wise job that reads one input
// stream and fills the text of a document the application has just made.
// The importer never opens files or makes documents; its caller owns the
// text and the stream, calls Import once and drops the importer.
//
// Text always goes in at the end of the document, and the caret stays
// there, so formats and elements set on the selection apply to the text
// being imported. The first step is the one that finds the counter at 0;
// importers do their one-time preparation there.

#include <cstdint>
#include <string>
#include <string_view>

#include "QMGenericRange.h"
#include "QMIncrementalActionTaker.h"

class QMIStream;
class QMTextInterface;

class QMImportObject : public QMIncrementalActionTaker {
public:
    // Neither the text nor the stream is owned; both outlive the importer.
    QMImportObject(QMTextInterface* target, QMIStream* input, std::string name);
    ~QMImportObject() override;
    QMImportObject(const QMImportObject&) = delete;
    QMImportObject& operator=(const QMImportObject&) = delete;

    // Runs the importer to its end under the progress dialog, between the
    // notifications "document is being opened" and "document has finished
    // opening" (the second also when a step throws). Answers 0 when the
    // input was read to its end, 1 when the writer cancelled in the
    // progress dialog (the document then holds part of the input).
    // Exceptions of the stream and the text travel on to the caller.
    int32_t Import();

    // The import progress text followed directly by the name.
    std::string GetProgressMessage() const;
    const std::string& GetName() const { return fName; }

    void OnDone() override {}

protected:
    QMTextInterface* GetTarget() const { return fTarget; }
    QMIStream* GetInput() const { return fInput; }

    // Inserts the bytes at the end of the text and leaves the caret after
    // them; answers the inserted range.
    QMGenericRange<int> AppendText(std::string_view bytes);

private:
    QMTextInterface* fTarget;  // not owned
    QMIStream* fInput;         // not owned
    std::string fName;
};
