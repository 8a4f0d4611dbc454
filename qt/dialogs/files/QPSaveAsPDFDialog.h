#pragma once

// The save-as-PDF dialogs over Qt's file dialog (its own, on every
// desktop): "PDF (*.pdf)", the document's name to start from, the ".pdf"
// put on a name typed without it, and the question before an existing
// file is replaced (asked again for the name the extension made). The
// script's dialog has the check box "Include title page", which starts
// from the preference and stores the writer's choice on OK. On OK the
// PDF is written through the PDF save format (QMSPToPDFExportObject or
// QMTextToPDFExportObject); a failure is told to the writer.

#include <string>

#include "QMSaveAsPDFDialogImpFactory.h"

class QPSaveAsPDFDialog : public QMSaveAsPDFDialogImp {
public:
    enum class Kind { kScript, kText };
    QPSaveAsPDFDialog(Kind kind, QMDocument& document, std::string title, std::string defaultName);
    bool Run() override;

private:
    Kind fKind;
    QMDocument& fDocument;
    std::string fTitle;
    std::string fDefaultName;
};

class QPSaveAsPDFDialogImpFactory : public QMSaveAsPDFDialogImpFactory {
public:
    std::unique_ptr<QMSaveAsPDFDialogImp> CreateScriptPDFDialog(QMDocument& document, const std::string& title,
                                                                const std::string& defaultName) override;
    std::unique_ptr<QMSaveAsPDFDialogImp> CreateTextPDFDialog(QMDocument& document, const std::string& title,
                                                              const std::string& defaultName) override;
};

namespace QPSaveAsPDFDialogTexts {
inline constexpr const char* kTitle = "Save As PDF";
inline constexpr const char* kIncludeTitlePage = "Include title page";
inline constexpr const char* kFailed = "The PDF file could not be written.";
}  // namespace QPSaveAsPDFDialogTexts
