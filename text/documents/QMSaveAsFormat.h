#pragma once

// A value handle on a save-as format: copies share the format, which is
// deleted with the last copy. Every operation needs a format; an empty
// handle throws QMException.

#include <memory>
#include <string>
#include <vector>

#include "QMSaveAsFormatImp.h"

class QMSaveAsFormat {
public:
    QMSaveAsFormat() = default;
    // Takes ownership.
    explicit QMSaveAsFormat(QMSaveAsFormatImp* format) : fFormat(format) {}
    explicit QMSaveAsFormat(std::shared_ptr<QMSaveAsFormatImp> format) : fFormat(std::move(format)) {}

    bool IsEmpty() const { return !fFormat; }
    // The format itself, for a caller that needs its class; null when empty.
    QMSaveAsFormatImp* Get() const { return fFormat.get(); }
    std::string GetExtension() const;
    std::string GetDescription() const;
    void SaveDocument(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy) const;

    // A handle on a new null format.
    static QMSaveAsFormat Null();

private:
    QMSaveAsFormatImp& Require() const;

    std::shared_ptr<QMSaveAsFormatImp> fFormat;
};

using QMSaveAsFormatList = std::vector<QMSaveAsFormat>;
