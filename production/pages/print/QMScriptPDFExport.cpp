/*
 * Runs the ordinary script printout on a context that writes to a PDF file, and turns the job's
 * result into saved or not saved.
 */
#include "QMScriptPDFExport.h"

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMPDFFactory.h"

QMExportOutcome QMExportScriptToPDF(const QMFileSpec& file, QMScriptPrintPages& pages, const QMRect& pageRect,
                                    const std::string& jobName, QMTitlePage titlePage, const QMPrintOptions& options,
                                    const std::string& rangeText) {
    QMPDFFactory* factory = QMPDFFactory::Instance();
    // A missing factory gives an empty context, so the one test below covers both failures.
    QMPrintContext context = factory ? factory->CreatePDFContext(file) : QMPrintContext();
    if (context.IsEmpty()) {
        ShowAlert("The PDF file could not be written.", "This program has no PDF output.", kQMAlertButtonsOK,
                  InformationDialogType());
        return QMExportOutcome::kNotSaved;
    }
    context.SetPageRect(pageRect);
    QMPrintScript job(std::move(context), pages, jobName, rangeText, titlePage, options);
    if (!job.RunJob()) return QMExportOutcome::kNotSaved;
    // A job can succeed with a range that matched no page; that counts as not saved.
    return job.GetNavigator().CountSelected() > 0 ? QMExportOutcome::kSaved : QMExportOutcome::kNotSaved;
}
