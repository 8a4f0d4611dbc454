#include "QMFileConverterExportObject.h"

#include <array>

#include "QMElementList.h"
#include "QMExportText.h"
#include "QMMultiPageText.h"
#include "QMNestedRangeSpec.h"
#include "QMOStream.h"
#include "QMRangeSpec.h"

namespace {

// Element type codes by File Converter code (index 1 to 8).
constexpr std::array<int32_t, 9> kTypes = {2, 3, 4, 5, 6, 7, 8, 12, 10};

}  // namespace

namespace QMFileConverter {

int32_t CodeForType(int32_t typeCode) {
    for (size_t code = 1; code < kTypes.size(); ++code)
        if (kTypes[code] == typeCode) return static_cast<int32_t>(code);
    return 0;
}

int32_t TypeForCode(int32_t code) {
    return code >= 1 && code < static_cast<int32_t>(kTypes.size()) ? kTypes[static_cast<size_t>(code)] : 2;
}

}  // namespace QMFileConverter

QMFileConverterExportObject::QMFileConverterExportObject(QMTextInterface* text, const QMElementList* elements,
                                                         std::unique_ptr<QMOStream> out, std::string name)
    : QMExportObject(text, std::move(out), std::move(name)), fElements(elements) {}

int32_t QMFileConverterExportObject::GetStepCount() { return QMExportObject::GetStepCount() + 1; }

bool QMFileConverterExportObject::DoStep(int32_t& counter) {
    QMOStream& out = *GetStream();
    if (counter == 0) {
        out.WriteBytes(QMFileConverter::kSignature, 4);
        for (int32_t word : {1, 0, 0, 0}) out.WriteInt32(word);
        counter = 1;
    }
    QMMultiPageText* text = GetText();
    const int32_t length = text ? text->GetTextLength() : 0;
    const int32_t offset = counter - 1;
    QMGenericRange<int> paragraph(offset, offset);
    std::string bytes;
    int32_t code = 0;
    if (text && length > 0) {
        paragraph = text->ResolveRange(QMParagraphRangeSpec::InitWholeParagraph(QMRangeSpec(offset, offset)));
        bytes = text->GetText(QMRangeSpec(paragraph), QMCaseStyles::kApply, QMObjectMarks::kDrop);
        if (fElements) {
            const QMElement* element = fElements->FindByStyleSheetID(text->GetStyleSheetID(QMRangeSpec(offset, offset)));
            code = element ? QMFileConverter::CodeForType(element->GetTypeCode()) : 0;
        }
    }
    QMStraightenQuotes(bytes);
    out.WriteBytes(QMFileConverter::kTextChunk, 4);
    out.WriteInt32(static_cast<int32_t>(bytes.size()) + 4);
    out.WriteInt32(code);
    WriteBytes(bytes);
    // An empty paragraph at the very end has nothing after it to reach.
    const int32_t end = std::max(paragraph.GetEnd(), offset + 1);
    counter = end + 1;
    return end < length;
}
