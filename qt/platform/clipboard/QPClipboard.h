#pragma once

// The clipboard over Qt. Plain text goes out as Unicode text converted from
// the program's code page, so other programs can paste it. A private format
// travels under the MIME name Qt gives a registered clipboard format,
// 'application/x-qt-windows-mime;value="<name>"', which carries the
// format's registered name.

#include <QString>

#include "QMClipboardImp.h"

class QPClipboard : public QMClipboardImp {
public:
    bool IsFormatAvailable(const QMFourCharCode& format) override;
    void SetData(const QMFourCharCode& format, const std::string& bytes) override;
    std::string GetData(const QMFourCharCode& format) override;
    void Clear() override;
    // The text and its terminating zero.
    size_t GetTextSize(const std::string& text) override { return text.size() + 1; }

    // The MIME name of a private format; empty for a number that was never
    // registered.
    static QString MimeName(const QMFourCharCode& format);
};
