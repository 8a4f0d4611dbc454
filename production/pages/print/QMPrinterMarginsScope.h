#pragma once

// For its lifetime a text's top and bottom margins are at least the
// strips of the paper that the printer of a print context cannot print
// on, and the text is laid out with them; afterwards the writer's own
// margins come back and the text is laid out again. Printing never
// changes a document's margins for good.

#include <cstdint>

class QMMultiPageText;
class QMPrintContext;

enum class QMMarginFit { kUnchanged, kEnlarged };

class QMPrinterMarginsScope {
public:
    // The unprintable strips come from the registered print factory's
    // print area.
    QMPrinterMarginsScope(QMMultiPageText& text, const QMPrintContext& context);
    ~QMPrinterMarginsScope();
    QMPrinterMarginsScope(const QMPrinterMarginsScope&) = delete;
    QMPrinterMarginsScope& operator=(const QMPrinterMarginsScope&) = delete;

    // Whether a margin had to grow (a caller may tell the writer).
    QMMarginFit GetFit() const { return fFit; }

private:
    QMMultiPageText& fText;
    int32_t fTopMargin;
    int32_t fBottomMargin;
    QMMarginFit fFit = QMMarginFit::kUnchanged;
};
