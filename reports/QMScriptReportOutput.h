#pragma once

// A report written into a new script document: the report's own lines
// (title) are "General" paragraphs in the report's formats; the copied
// paragraphs keep their formats, take the output script's element of the
// same name and, when given, their scene numbers.

#include "QMTxReportOutput.h"

class QMSPText;

class QMScriptReportOutput : public QMTxReportOutput {
public:
    explicit QMScriptReportOutput(QMSPText& script);

    void Insert(const std::string& text) override;
    void TakeElements(const QMElementList& elements) override;
    void CopyScriptParagraph(QMSPText& source, int32_t start, int32_t end, const std::string& text,
                             const std::string& sceneNumber) override;

private:
    void SetElement(const std::string& name, int32_t start, int32_t end);

    QMSPText& fScript;
};
