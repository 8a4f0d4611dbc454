#include "QMTextExportObject.h"

#include <algorithm>

#include "QMExportText.h"
#include "QMMultiPageText.h"
#include "QMOStream.h"
#include "QMRangeSpec.h"

bool QMTextExportObject::DoStep(int32_t& position) {
    QMMultiPageText* text = GetText();
    if (!text) return false;
    const int32_t length = text->GetTextLength();
    const int32_t end = std::min(position + kChunk, length);
    std::string chunk = text->GetText(QMRangeSpec(position, end), QMCaseStyles::kApply, QMObjectMarks::kDrop);
    QMStraightenQuotes(chunk);
    QMSubstituteUnwritable(chunk);
    // Each chunk on its own: a CR ending one chunk and an LF starting the
    // next each become a line end.
    WriteBytes(QMWindowsLineEnds(chunk));
    position = end;
    return position < length;
}
