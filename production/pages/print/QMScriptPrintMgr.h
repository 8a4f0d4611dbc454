#pragma once

// Prints a script document: Prepare shows the print dialog and, unless the
// writer turned it off, offers the Format Assistant's scan before
// printing; Print first offers to fix header and footer margins the
// printer would clip, then prints the script with its title page on the
// chosen printer, with the script notes hidden meanwhile.

#include <cstdint>
#include <string>

#include "QMPrintMgr.h"

class QMSPDocument;

// Whether Prepare goes on at once, without the print dialog or the scan.
enum class QMSkipPrintDialog : int32_t { kNo = 0, kYes = 1 };

class QMScriptPrintMgr : public QMPrintMgr {
public:
    // The document must be a script document; anything else throws
    // std::invalid_argument.
    QMScriptPrintMgr(QMPrintSpec spec, QMDocument* document);
    ~QMScriptPrintMgr() override;

    bool Prepare() override;
    void Print() override;

    void SetSkipDialog(QMSkipPrintDialog skip) { fSkipDialog = skip; }
    QMSkipPrintDialog GetSkipDialog() const { return fSkipDialog; }

private:
    // The question before printing; stores the writer's choices.
    bool AskBeforeScanning();

    QMSPDocument& fScript;
    QMSkipPrintDialog fSkipDialog = QMSkipPrintDialog::kNo;
};

// The text of the alert shown when the writer turns the Format Assistant
// off before printing.
std::string QMFormatAssistantOffText();
