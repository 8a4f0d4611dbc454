#pragma once

// The print dialog over Qt's: it starts at the settings' printer (the
// default printer when none was chosen) and, when the writer confirms,
// stores the chosen printer in the settings and the chosen pages as their
// page-range text ("2-5"; empty for all pages). The script print dialog
// adds the script's options on a tab of their own, with printing
// backwards as Qt's reversed page order, takes its pages from that tab
// (all, a page list or a scene list turned into pages; a list that cannot
// be printed is explained and the dialog stays open) and on confirming
// fills the program-wide print options and saves them, with whether the
// script is scanned for formatting errors before it prints. Print to PDF on
// the script's tab stores the same choices and exports the script; once a
// PDF was written the dialog closes without printing.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "QMPrintDialog.h"
#include "QPScriptPrintOptions.h"

class QPrinter;

enum class QMPrintDialogKind { kGeneric, kScript };

// What the script dialog knows of the script it prints.
struct QPScriptPrintInfo {
    // The revision sets and characters the script's tab lists.
    QPScriptPrintLists lists;
    // Why a page list cannot be printed from the script; empty when it can.
    std::function<std::string(const std::string&)> pageListError;
    // The page list a scene list takes; empty when it names no scene.
    std::function<std::string(const std::string&)> scenePages;
    // Keeps the chosen pages' range text with the script, where Print to
    // PDF and the PDF export read it.
    std::function<void(const std::string&)> storePageRange;
    // The script's paper: its name ("A4", "US Letter", "US Legal", "A5",
    // "Custom") and, for a custom paper, its size in inches.
    std::string paperName;
    double paperWidth = 0;
    double paperHeight = 0;
    // Asks for a PDF file and exports the script into it with the stored
    // options; true only when the file was written.
    std::function<bool()> exportPDF;
};

class QPPrintDialog : public QMPrintDialog {
public:
    explicit QPPrintDialog(QMPrintDialogKind kind = QMPrintDialogKind::kGeneric, QPScriptPrintInfo script = {});

    bool RunDialog(QMPrintSpec& spec) override;

    // The page-range text of the printer's chosen pages.
    static std::string RangeTextOf(const QPrinter& printer);
    // The printer takes the script's paper: A4, US Legal, A5 or a custom
    // size for a script on it, whatever the printer is set to; a printer
    // set to A4 prints a script on Letter (or of no known paper) on Letter.
    static void ApplyScriptPaper(QPrinter& printer, const std::string& paperName, double widthInches = 0,
                                 double heightInches = 0);

    // The text of a scene list that names no scene.
    static std::string NoSceneText();

private:
    bool RunScriptDialog(QMPrintSpec& spec, QPrinter& printer);
    // The page-range text of the chosen list; false, with the writer told
    // why, when the list cannot be printed.
    bool CheckRange(QPScriptPrintOptions& script, std::string& rangeText) const;

    QMPrintDialogKind fKind;
    QPScriptPrintInfo fScript;
};

// The print dialog of every document that is not a script.
class QPGenericPrintDialog : public QPPrintDialog {
public:
    QPGenericPrintDialog() : QPPrintDialog(QMPrintDialogKind::kGeneric) {}
};

// The Print Script dialog: the print dialog with the script's own tab.
class QPPrintScriptDlg : public QPPrintDialog {
public:
    explicit QPPrintScriptDlg(QPScriptPrintInfo script)
        : QPPrintDialog(QMPrintDialogKind::kScript, std::move(script)) {}
};
