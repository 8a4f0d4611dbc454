/*
 * Runs Qt's print dialog on the settings' printer and turns what was confirmed into a page-range
 * text in the print spec. RunDialog picks the printer, branches on the dialog kind and hands the
 * printer back to the settings only after a confirmed run. For a script, RunScriptDialog sets
 * paper and page order first, then shares one range text between the check on OK, the Print to PDF
 * button and the step that stores the choices. CheckRange has to fill that text before it is
 * stored.
 */
#include "QPPrintDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QPageRanges>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <memory>
#include <optional>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMPrintOptions.h"
#include "QMPrintSpec.h"
#include "QPPrinterChoice.h"
#include "QPScriptPrintOptions.h"

namespace {

// Qt's print dialog whose OK first asks whether the pages can be printed;
// when they cannot, the dialog stays open.
class CheckedPrintDialog : public QPrintDialog {
public:
    CheckedPrintDialog(QPrinter* printer, QWidget* parent, std::function<bool()> check)
        : QPrintDialog(printer, parent), fCheck(std::move(check)) {}

    // The check runs while the dialog is still open, so a false answer simply leaves it up; with
    // an empty function OK passes straight through.
    void accept() override {
        if (!fCheck || fCheck()) QPrintDialog::accept();
    }

private:
    std::function<bool()> fCheck;
};

}  // namespace

QPPrintDialog::QPPrintDialog(QMPrintDialogKind kind, QPScriptPrintInfo script)
    : fKind(kind), fScript(std::move(script)) {}

std::string QPPrintDialog::RangeTextOf(const QPrinter& printer) {
    // Any range mode other than typed pages gives the empty text, which stands for all pages.
    if (printer.printRange() != QPrinter::PageRange) return "";
    // Pages typed as a list ("1-3,5") keep their form.
    if (!printer.pageRanges().isEmpty()) return printer.pageRanges().toString().toStdString();
    if (printer.fromPage() < 1) return "";
    const int from = printer.fromPage();
    // A last page below the first is raised to it: 4 to 0 gives "4", while 2 to 5 gives "2-5".
    const int to = std::max(from, printer.toPage());
    return from == to ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to);
}

// A custom paper needs both sizes above zero, otherwise it falls to the last branch like an
// unknown name. That branch changes only an A4 printer, so one set to Legal keeps Legal for a
// script on US Letter.
void QPPrintDialog::ApplyScriptPaper(QPrinter& printer, const std::string& paperName, double widthInches,
                                     double heightInches) {
    if (paperName == "A4")
        printer.setPageSize(QPageSize(QPageSize::A4));
    else if (paperName == "US Legal")
        printer.setPageSize(QPageSize(QPageSize::Legal));
    else if (paperName == "A5")
        printer.setPageSize(QPageSize(QPageSize::A5));
    else if (paperName == "Custom" && widthInches > 0 && heightInches > 0)
        printer.setPageSize(QPageSize(QSizeF(widthInches, heightInches), QPageSize::Inch, QString(), QPageSize::ExactMatch));
    else if (printer.pageLayout().pageSize().id() == QPageSize::A4)
        printer.setPageSize(QPageSize(QPageSize::Letter));
}

std::string QPPrintDialog::NoSceneText() { return "The scene list names no scene of this script."; }

bool QPPrintDialog::RunDialog(QMPrintSpec& spec) {
    auto* choice = dynamic_cast<QPPrinterChoice*>(spec.GetImp());
    std::shared_ptr<QPrinter> printer = choice ? choice->GetChosenPrinter() : nullptr;
    // A fresh printer serves when none was chosen; if the spec offers no QPPrinterChoice either,
    // it is dropped on return.
    if (!printer) printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (fKind == QMPrintDialogKind::kScript) {
        if (!RunScriptDialog(spec, *printer)) return false;
    } else {
        QPrintDialog dialog(printer.get(), QApplication::activeWindow());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (dialog.exec() != QDialog::Accepted) return false;
        spec.SetPageRange(RangeTextOf(*printer));
    }
    if (choice) choice->SetChosenPrinter(std::move(printer));
    return true;
}

bool QPPrintDialog::CheckRange(QPScriptPrintOptions& script, std::string& rangeText) const {
    // Cleared first, so that choosing all pages leaves the empty text and no error.
    rangeText.clear();
    std::string error;
    // A refused page list stays in rangeText, while a scene list without a match leaves it empty.
    if (script.GetRange() == QPPrintRange::kPages) {
        rangeText = script.GetPageList();
        if (fScript.pageListError) error = fScript.pageListError(rangeText);
        if (!error.empty()) script.FocusPageList();
    } else if (script.GetRange() == QPPrintRange::kScenes) {
        if (fScript.scenePages) rangeText = fScript.scenePages(script.GetSceneList());
        if (rangeText.empty()) error = NoSceneText();
    }
    if (error.empty()) return true;
    ShowAlert(error, "", kQMAlertButtonsOK, WarningDialogType());
    return false;
}

bool QPPrintDialog::RunScriptDialog(QMPrintSpec& spec, QPrinter& printer) {
    QMPrintOptions& options = QMPrintOptions::Instance();
    ApplyScriptPaper(printer, fScript.paperName, fScript.paperWidth, fScript.paperHeight);
    printer.setPageOrder(options.printBackwards ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);

    // The tab needs the dialog as its parent, so this is set after the dialog is built; the check
    // captures the pointer by reference and sees the tab once OK is pressed.
    QPScriptPrintOptions* script = nullptr;
    std::string rangeText;
    // The pages come from the script's own lists, checked before the
    // dialog may close.
    CheckedPrintDialog dialog(&printer, QApplication::activeWindow(),
                              [&] { return CheckRange(*script, rangeText); });
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    script = new QPScriptPrintOptions(fScript.lists, &dialog);
    script->Show(options);
    dialog.setOptionTabs({script});

    // Relies on CheckRange having just filled rangeText. The scan setting is written separately
    // because Take does not cover it.
    const auto store = [&](bool backwards) {
        spec.SetPageRange(rangeText);
        if (fScript.storePageRange) fScript.storePageRange(rangeText);
        script->Take(options);
        options.sceneRange = script->GetRange() == QPPrintRange::kScenes;
        options.printBackwards = backwards;
        options.Save();
        QMPrintOptions::SetRunFormatAssistant(script->GetScanForErrors());
    };
    QObject::connect(script->GetPrintToPDFButton(), &QPushButton::clicked, &dialog, [&] {
        // A list that cannot print is explained but does not stop the PDF.
        CheckRange(*script, rangeText);
        // Qt hands its own choices to the printer only on OK: the page
        // order is read from its control.
        const auto* reverse = dialog.findChild<QCheckBox*>("reverse");
        // Storing comes before the export, which works from the stored options. Without that check
        // box, the printer's order is the one set from the options before opening.
        store(reverse ? reverse->isChecked() : printer.pageOrder() == QPrinter::LastPageFirst);
        if (fScript.exportPDF && fScript.exportPDF()) dialog.reject();
    });
    // A written PDF also ends here, through reject, so RunDialog returns false and does not store
    // the printer.
    if (dialog.exec() != QDialog::Accepted) return false;
    store(printer.pageOrder() == QPrinter::LastPageFirst);
    return true;
}
