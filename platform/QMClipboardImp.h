#pragma once

// The clipboard service. A format is a code holding the format's number
// (QMClipboardFormats). Data travel as byte blocks; the plain-text
// format holds the text in the program's code page followed by a zero byte.
// Setting data adds a format and keeps the others: callers Clear first.

#include <cstddef>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMFourCharCode.h"

class QMClipboardImp : public QMAbstractSingleton<QMClipboardImp> {
public:
    virtual bool IsFormatAvailable(const QMFourCharCode& format) = 0;
    // Puts the text on the clipboard in the plain-text format.
    virtual void SetText(const std::string& text);
    virtual void SetData(const QMFourCharCode& format, const std::string& bytes) = 0;
    // The bytes of the format, empty when it is not on the clipboard.
    virtual std::string GetData(const QMFourCharCode& format) = 0;
    virtual void Clear() = 0;
    // The number of bytes stored for a text.
    virtual size_t GetTextSize(const std::string& text) = 0;
};

// Stands in where there is no clipboard: nothing is ever available.
class QMNullClipboard : public QMClipboardImp {
public:
    bool IsFormatAvailable(const QMFourCharCode&) override { return false; }
    void SetData(const QMFourCharCode&, const std::string&) override {}
    std::string GetData(const QMFourCharCode&) override { return {}; }
    void Clear() override {}
    size_t GetTextSize(const std::string& text) override { return text.size() + 1; }
};
