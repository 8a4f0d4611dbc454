/*
 * Holds the font, texts and switches of a script's continuation marks and carries them to and from
 * the stream. Read and Write must keep the same field order, as the values are stored without
 * names. Mark texts with high bytes are converted separately, by running the visitor over the
 * object.
 */
#include "QMMoreContinued.h"

#include "QMDefaultFontSpecs.h"
#include "QMException.h"
#include "QMFontMappingMgr.h"
#include "QMHighCharTable.h"
#include "QMIStream.h"
#include "QMOStream.h"

namespace {

constexpr int32_t kMarkPointSize = 12;

QMFontSpec ScriptFontAt12() {
    QMFontSpec font = DefaultScriptFontSpec();
    font.SetSize(kMarkPointSize);
    return font;
}

// The same mapping the reader of older documents applies to names: bytes
// the table leaves unmapped become the engine's replacement character.
void TranslateHighBytes(std::string& text) {
    for (char& c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x80) continue;
        // The table starts at byte 0x80, so 0x85 reads entry 5.
        const uint8_t mapped = QMHighCharTable()[byte - 0x80];
        c = mapped != 0 ? static_cast<char>(mapped) : '?';
    }
}

}  // namespace

std::string QMMappedFontName(const std::string& name) {
    if (const QMFontMappingMgr* mgr = QMFontMappingMgr::Instance())
        for (const QMFontMapObject& entry : mgr->GetTable())
            if (entry.GetFontName() == name && !entry.GetSubstitute().empty()) return entry.GetSubstitute();
    return name;
}

QMMoreContinued::QMMoreContinued() : fFont(ScriptFontAt12()) {}

size_t QMMoreContinued::Checked(int32_t index) {
    // Checked before the cast, which would turn a negative index into a huge one.
    if (index < 0 || index >= kMarkCount) throw QMAssert(index, kMarkCount);
    return static_cast<size_t>(index);
}

void QMMoreContinued::SetDocumentDefaults() {
    // Both lists go by mark index, so the first two marks start out shown and the last two hidden.
    fTexts = {"(MORE)", "(CONT'D)", "(CONTINUED)", "CONTINUED:"};
    fShown = {true, true, false, false};
}

void QMMoreContinued::Read(QMIStream& in) {
    in.ReadObject(fFont);
    // The substitute replaces the stored name, so a later Write puts out the substitute.
    fFont.SetName(QMMappedFontName(fFont.GetName()));
    for (bool& shown : fShown) in.ReadBool(shown);
    for (std::string& text : fTexts) in.ReadString(text);
    in.ReadBool(fNumbered);
    in.ReadBool(automaticCharacterContinueds);
}

void QMMoreContinued::Write(QMOStream& out) const {
    out.WriteObject(fFont);
    for (const bool shown : fShown) out.WriteBool(shown);
    for (const std::string& text : fTexts) out.WriteString(text);
    out.WriteBool(fNumbered);
    out.WriteBool(automaticCharacterContinueds);
}

void QMMoreContinuedVisitor::Visit(QMStreamObject* object) {
    auto* settings = dynamic_cast<QMMoreContinued*>(object);
    // Objects of other types, and null, are passed over.
    if (!settings) return;
    for (int32_t index = 0; index < QMMoreContinued::kMarkCount; ++index) {
        std::string text = settings->GetMarkText(index);
        TranslateHighBytes(text);
        settings->SetMarkText(index, text);
    }
}
