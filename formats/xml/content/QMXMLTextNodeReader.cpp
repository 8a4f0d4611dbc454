/*
 * Gathers a run's format and characters, then hands both to the factory.
 */
#include "QMXMLTextNodeReader.h"

#include "QMXMLCursor.h"
#include "QMXMLFontSpecAttributes.h"
#include "QMXMLText.h"

void QMXMLTextNodeReader::ReadAttributes() { QMXMLFontSpecAttributes(GetCursor()).Read(fDesc); }

void QMXMLTextNodeReader::ReadBody() { fChars = GetCursor().GetText(); }

void QMXMLTextNodeReader::Finish() {
    if (fChars.empty()) return;
    // With 10 characters already read, "Hello" starts at 10 and its format covers 10 to 15.
    const int32_t start = GetFactory().AppendChars(fChars);
    GetFactory().AddRunFormat(QMGenericRange<int>(start, start + int32_t(fChars.size())), fDesc);
}
