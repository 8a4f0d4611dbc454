#pragma once

// Prints one page of a text into a print context: the page's colour, the
// text's title as a diagonal watermark, then the page itself, once.

#include <cstdint>
#include <memory>

#include "QMColor.h"
#include "QMFontSpec.h"
#include "QMRect.h"
#include "QMTxPrinterFactory.h"

class QMGraphics;

class QMTxPrinter {
public:
    // The printer of the registered factory (none without one).
    QMTxPrinter();
    ~QMTxPrinter();
    QMTxPrinter(const QMTxPrinter&) = delete;
    QMTxPrinter& operator=(const QMTxPrinter&) = delete;

    // The printer's answer for the page; false without a printer.
    bool PrintPage(QMMultiPageText& text, QMPrintContext& context, int32_t pageStart);

    // White, except a script's page in a PDF or a preview (the context
    // prints page colours), which takes the colour of its revision.
    static QMColor PageColor(QMMultiPageText& text, QMPrintContext& context, int32_t pageStart);

private:
    std::unique_ptr<QMTxPrinterImp> fImp;
};

// The watermark as it is drawn: its font (the size fitted) and box.
struct QMWatermark {
    QMFontSpec font;
    QMRect box;
    int32_t degrees = 0;
};

inline constexpr int32_t kQMWatermarkLargestSize = 288;
inline constexpr int32_t kQMWatermarkSmallestSize = 20;
inline constexpr QMColor kQMWatermarkGrey{60999, 60999, 60999};

// The title across the page rectangle, at the page's diagonal, in the
// largest size from 288 points down that fits, but never below 20.
QMWatermark QMFitWatermark(QMGraphics& graphics, const std::string& title, const QMRect& page);
// Fills the page colour and draws the watermark (nothing for an empty
// title).
void QMDrawPageColor(QMGraphics& graphics, const QMRect& page, const QMColor& color);
void QMDrawWatermark(QMGraphics& graphics, const std::string& title, const QMRect& page);
