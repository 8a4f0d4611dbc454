#pragma once

// A format a document can be saved in, named by its file extension and a
// description for the Save As dialog. The documents compare the format
// they are given with the program-wide null format, which stands for "no
// format matches".

#include <memory>
#include <string>

class QMDocument;
class QMFileSpec;

// Whether a save makes a copy (the document keeps its own file and name)
// or moves the document to the new file.
enum class QMSaveCopy { kMove, kCopy };

class QMSaveAsFormatImp {
public:
    virtual ~QMSaveAsFormatImp() = default;
    virtual std::string GetExtension() const = 0;
    virtual std::string GetDescription() const = 0;

    // Saves through DoSave, but only a format with both an extension and a
    // description saves at all.
    void SaveAs(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy);

protected:
    virtual void DoSave(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy) = 0;
};

class QMNullSaveAsFormat : public QMSaveAsFormatImp {
public:
    std::string GetExtension() const override { return {}; }
    std::string GetDescription() const override { return {}; }

protected:
    void DoSave(QMDocument&, const QMFileSpec&, QMSaveCopy) override {}
};

// The program-wide null format: made at start-up (QMBuildNullSaveAsFormat),
// released at exit; empty outside the program's run.
const std::shared_ptr<QMSaveAsFormatImp>& QMNullSaveAsFormatInstance();

void QMBuildNullSaveAsFormat();
