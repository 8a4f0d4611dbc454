#pragma once

// The save-as formats that write a document through an export object: the
// export runs into memory, and only a finished export is written to the
// file, through a temporary file beside it that takes the file's name once
// every byte is on disk. A failure (a folder that cannot be written, a
// full disk) is thrown as a QMFileException and leaves no file behind and
// an older file of that name as it was; a cancelled export writes nothing.

#include <cstdint>
#include <string>

#include "QMSaveAsFormatImp.h"

class QMMemObject;

class QMExportingSaveAsFormat : public QMSaveAsFormatImp {
public:
    // The description is the program's numbered text of that number.
    QMExportingSaveAsFormat(std::string extension, int32_t descriptionID, std::string identifier);

    std::string GetExtension() const override { return fExtension; }
    std::string GetDescription() const override;
    const std::string& GetIdentifier() const { return fIdentifier; }

protected:
    void DoSave(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy) override;
    // Called with the whole file before it replaces anything on disk;
    // throws QMException to keep the file that is there. The formats the
    // program opens again check that it does.
    virtual void CheckWritten(QMDocument&, const QMFileSpec&, const QMMemObject&) const {}

private:
    std::string fExtension;
    int32_t fDescriptionID;
    std::string fIdentifier;
};

// "Plain Text (*.txt)|*.txt|"
class QMTextOnlyFormat : public QMExportingSaveAsFormat {
public:
    QMTextOnlyFormat();
};

// "Text with Layout (*.txt)|*.txt|"
class QMTextOnlyWithLayoutFormat : public QMExportingSaveAsFormat {
public:
    QMTextOnlyWithLayoutFormat();
};

// "HTML Document (*.html)|*.html;*.htm;*.htx|"
class QMHTMLDocumentFormat : public QMExportingSaveAsFormat {
public:
    QMHTMLDocumentFormat();
};

// "Rich Text Format (*.rtf)|*.rtf|": the export object comes from the
// factory bound at start-up for "public.rtf".
class QMRichTextFormat : public QMExportingSaveAsFormat {
public:
    QMRichTextFormat();
};

// "Avid Script-Based Editing (*.txt)|*.txt|": layout text with page
// headers, form feeds and scene numbers; offered for scripts only.
class QMAvidScriptBasedEditingFormat : public QMExportingSaveAsFormat {
public:
    QMAvidScriptBasedEditingFormat();
};

// "File Converter Format (*.fcf)|*.fcf|": the paragraphs with their
// elements in the File Converter exchange format; offered for scripts only.
class QMFileConverterFormat : public QMExportingSaveAsFormat {
public:
    QMFileConverterFormat();
};
