#include "QMFilledHeaderText.h"

#include "QMEmbeddedHeaderObject.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMTxText.h"
#include "TxDocumentAreas.h"

int32_t QMReplaceHeaderField(QMTxText& copy, int32_t at, int32_t length, const std::string& shown) {
    // Text of the same length in place of what a field shows already (the
    // next page's number): the characters overwritten and their line laid
    // out again, where a deletion and an insertion each moved every record
    // of the text. The caret ends after it, as the insertion leaves it.
    if (static_cast<int32_t>(shown.size()) == length && copy.ReplaceCharsInPlaceRaw(at, shown)) {
        copy.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(at + length), QMRedraw::kNo);
        return 0;
    }
    const int32_t before = copy.GetTextLength();
    // Deleted at the caret, the field leaves its format without the object
    // as the typing style, which the inserted text then takes; inserted
    // anywhere else, text takes the style beside it, which may be another
    // field's.
    copy.SelectRange(QMRangeSpec(at, at + length), QMRedraw::kNo);
    copy.DeleteRangeRaw(QMRangeSpec(at, at + length));
    if (!shown.empty()) copy.InsertTextRaw(shown, QMRangeSpec::QMRangeSpecAtOffset(at));
    return copy.GetTextLength() - before;
}

QMFilledHeaderText::QMFilledHeaderText() = default;

QMFilledHeaderText::~QMFilledHeaderText() = default;

void QMFilledHeaderText::Rebuild(const SourceVersion& sourceVersion, const QMRect& area, const MakeCopy& makeCopy) {
    // The old copy goes first: releasing a copy may stamp its source.
    fCopy.reset();
    fCopy = makeCopy(area);
    fSourceVersion = sourceVersion();
    fArea = area;
    fFields.clear();
    QMEmbeddedHeaderObject field("", 0);
    for (int32_t from = 0; from < fCopy->GetTextLength();) {
        const int32_t at = fCopy->FindEmbeddedRef(field, from, QMEmbeddedRefKind::kHeaderField);
        if (at < from) break;
        fFields.push_back({at, 2, field.GetValue(), std::nullopt});
        from = at + 2;
    }
}

QMTxText& QMFilledHeaderText::Fill(const SourceVersion& sourceVersion, const QMRect& area, const MakeCopy& makeCopy,
                                   const FieldText& fieldText) {
    if (!fCopy || fSourceVersion != sourceVersion()) {
        Rebuild(sourceVersion, area, makeCopy);
    } else if (!(area == fArea)) {
        const TxRect page{area.y, area.x, area.y + area.height, area.x + area.width};
        TxSetAreaRects(fCopy->GetEngineDocument(), &page, nullptr);
        fArea = area;
    }
    // Field by field from the first, as a fresh copy is filled: each
    // replaced text moves the fields after it.
    for (size_t i = 0; i < fFields.size(); ++i) {
        Field& field = fFields[i];
        std::string shown = fieldText(field.type);
        if (field.shown && *field.shown == shown) continue;
        // Lengths in the text's own characters, which a text's bytes need
        // not match.
        const int32_t moved = QMReplaceHeaderField(*fCopy, field.offset, field.length, shown);
        field.length += moved;
        for (size_t j = i + 1; j < fFields.size(); ++j) fFields[j].offset += moved;
        field.shown = std::move(shown);
    }
    return *fCopy;
}
