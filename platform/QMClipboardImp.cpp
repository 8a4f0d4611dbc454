#include "QMClipboardImp.h"

#include <algorithm>

#include "QMClipboardFormats.h"

void QMClipboardImp::SetText(const std::string& text) {
    // The block is as long as GetTextSize says; bytes past the text are zero,
    // so the stored text ends with its terminating zero.
    std::string block(GetTextSize(text), '\0');
    std::copy_n(text.begin(), std::min(text.size(), block.size()), block.begin());
    SetData(QMClipboardFormats::PlainText(), block);
}
