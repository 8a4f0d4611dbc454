/*
 * Writes a run's font attributes, then its characters, through virtual getters that subclasses
 * answer from a text object or a string.
 */
#include "QMXMLTextNodeWriter.h"

#include <algorithm>

#include "QMElement.h"
#include "QMRangeSpec.h"
#include "QMTxText.h"
#include "QMXMLCursor.h"
#include "QMXMLFontSpecAttributes.h"

void QMXMLTextNodeWriter::Write() {
    WriteFontAttributes();
    WriteText();
}

void QMXMLTextNodeWriter::WriteFontAttributes() { QMXMLFontSpecAttributes(GetCursor()).Write(GetFontDesc(fRange)); }

void QMXMLTextNodeWriter::WriteText() { GetCursor().AppendText(GetRunText(fRange)); }

QMFontDesc QMXMLTxTextNodeWriter::GetFontDesc(QMGenericRange<int> range) {
    return fFont ? *fFont : fText.GetCharFormat(QMRangeSpec(range));
}

std::string QMXMLTxTextNodeWriter::GetRunText(QMGenericRange<int> range) {
    return fText.GetText(QMRangeSpec(range), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

void QMXMLSPTextNodeWriter::WriteFontAttributes() {
    const QMFontDesc desc = GetFontDesc(GetRange());
    // Only the QMFontSpec part is compared; when equal, the run gets no attributes and takes the
    // element's font on reading.
    if (static_cast<const QMFontSpec&>(desc) == fElement.GetFontSpec()) return;
    QMXMLFontSpecAttributes(GetCursor()).Write(desc);
}

std::string QMXMLStringTextNodeWriter::GetRunText(QMGenericRange<int> range) {
    const auto size = int32_t(fString.size());
    if (range.GetStart() < 0 || range.GetStart() >= size) return {};
    // The check above keeps the start below the size, as clamp needs ordered bounds. Range 3 to 9
    // of a 5-character string gives 2 characters.
    const int32_t end = std::clamp(range.GetEnd(), range.GetStart(), size);
    return fString.substr(size_t(range.GetStart()), size_t(end - range.GetStart()));
}
