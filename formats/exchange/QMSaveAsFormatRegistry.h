#pragma once

// Which formats each kind of document offers in the Save As and Export
// dialogs, in the order the dialogs list them, and the lookup of a format
// by the description the user picked. Each call makes new format objects.
//
// The File menu's Save As and Export call QMSaveFormatList or
// QMExportFormatList for the document's kind, show the descriptions, and
// save through QMFindSaveFormat (which also finds the export formats and
// gives the PDF object that fits the document) and QMSaveAsFormat.

#include <string>

#include "QMSaveAsFormat.h"

enum class QMDocumentKind { kScript, kText };

// Script: template, rich text, plain text, text with layout, HTML, the
// editing-system text, PDF. Text: the same without the editing-system text.
QMSaveAsFormatList QMExportFormatList(QMDocumentKind kind);
// The program's XML document alone, for both kinds.
QMSaveAsFormatList QMSaveFormatList(QMDocumentKind kind);

// The first format of the list whose description is exactly this text;
// the null format when none is.
QMSaveAsFormat QMFindFormat(const QMSaveAsFormatList& formats, const std::string& description);

// The PDF description gives the PDF object of the kind (a script's with
// the "Print Title Page" print option); otherwise the save list, then the
// export list is searched.
QMSaveAsFormat QMFindSaveFormat(QMDocumentKind kind, const std::string& description);
QMSaveAsFormat QMFindExportFormat(QMDocumentKind kind, const std::string& description);
