#pragma once

// Writes a script to a PDF file: a PDF context from the program's PDF
// factory, its pages the script's page size, and the script printout on
// it (title page and page choice as the print options say).

#include <string>

#include "QMFileSpec.h"
#include "QMRect.h"
#include "QMPrintOptions.h"
#include "QMPrintScript.h"
#include "QMScriptPrintPages.h"

enum class QMExportOutcome { kSaved, kNotSaved };

// `pageRect` is (0, 0, width, height) of the script's page in points;
// `rangeText` chooses the pages as a printout's does (empty: all). Not
// saved when there is no PDF output, no page was chosen, or the file
// could not be written; the user has been told why, and no file is left.
QMExportOutcome QMExportScriptToPDF(const QMFileSpec& file, QMScriptPrintPages& pages, const QMRect& pageRect,
                                    const std::string& jobName, QMTitlePage titlePage,
                                    const QMPrintOptions& options = QMPrintOptions::Instance(),
                                    const std::string& rangeText = "");
