/*
 * Numbers the scenes of a script and looks up the texts attached to its paragraphs, which live as
 * runs in the script text behind fText, one string per kind. A lookup goes from an offset to a run
 * index and from there to the run's text. Numbering walks the paragraphs, derives each number from
 * its nearest numbered neighbours and writes it back, so later scenes build on it. Lookups with no
 * text attached find nothing. Clearing or assigning numbers in bulk posts a change message, while
 * the single setters post none.
 */
#include "QMSceneNumberMgr.h"

#include "QMDefaultFontSpecs.h"
#include "QMDefaultFonts.h"
#include "QMFontSubstitution.h"
#include "QMIStream.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMOStream.h"
#include "QMSceneNumberFormat.h"
#include "QMSceneNumberText.h"

namespace {

// "12." and "12" are the same number; ".5" is compared whole.
std::string WithoutLastFullStop(const std::string& text) {
    const size_t stop = text.rfind('.');
    return stop == std::string::npos || stop == 0 ? text : text.substr(0, stop);
}

}  // namespace

QMSceneNumberMgr::QMSceneNumberMgr()
    : fFontSpec(ApplicationDefaultFontName(), 12, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0) {}

void QMSceneNumberMgr::Read(QMIStream& in) {
    in.ReadObject(fFontSpec);
    fFontSpec.SetName(QMSubstituteFontName(fFontSpec.GetName()));
    in.ReadBool(fShowNumbersOnLeft);
    in.ReadBool(fShowNumbersOnRight);
    in.ReadInt32(fLeftLocation);
    in.ReadInt32(fRightLocation);
}

void QMSceneNumberMgr::Write(QMOStream& out) const {
    out.WriteObject(fFontSpec);
    out.WriteBool(fShowNumbersOnLeft);
    out.WriteBool(fShowNumbersOnRight);
    out.WriteInt32(fLeftLocation);
    out.WriteInt32(fRightLocation);
}

void QMSceneNumberMgr::SetFontSpec(const QMFontSpec& spec) {
    fFontSpec = spec;
    // Only the name is replaced when the font is not installed; the rest of the spec stays as
    // given.
    if (!QMIsFontInstalled(spec.GetName())) fFontSpec.SetName(std::string(kDefaultScriptFontName));
}

void QMSceneNumberMgr::SetParDataText(int32_t kind, const std::string& text, int32_t offset) {
    if (!fText) return;
    int32_t index = fText->FindRunIndex(offset);
    if (index < 0) {
        // With no run there is nothing to clear, so none is created for an empty text. An existing
        // run does take the empty text, which is how a value is removed.
        if (text.empty()) return;
        index = fText->CreateRunAt(offset);
    }
    fText->SetRunText(index, kind, text);
}

int32_t QMSceneNumberMgr::FindSceneHeadingAt(int32_t offset) {
    if (!fText) return -1;
    // Walks back paragraph by paragraph, the first paragraph included.
    for (int32_t at = offset;;) {
        const QMGenericRange<int> paragraph = fText->GetParagraphRange(at);
        if (fText->GetTypeCodeAt(paragraph.GetStart()) == kSceneHeading) return paragraph.GetStart();
        if (paragraph.GetStart() <= 0) return -1;
        // The character before a paragraph's start belongs to the paragraph above: from one
        // starting at 40 the walk goes on at 39. A start of 0 has already ended it.
        at = paragraph.GetStart() - 1;
    }
}

void QMSceneNumberMgr::SetSceneNumberAt(const std::string& text, int32_t offset) {
    const int32_t heading = FindSceneHeadingAt(offset);
    // The number belongs to the heading, wherever in the scene the offset lies. With no heading at
    // or above it the text is dropped.
    if (heading >= 0) SetParDataText(QMParDataKind::kSceneNumber, text, heading);
}

std::string QMSceneNumberMgr::GetSceneNumberAt(int32_t offset) {
    const int32_t heading = FindSceneHeadingAt(offset);
    return heading < 0 ? std::string() : GetParDataText(QMParDataKind::kSceneNumber, heading);
}

bool QMSceneNumberMgr::AnySceneHasText(int32_t kind) {
    if (!fText) return false;
    for (int32_t i = 0; i < fText->GetRunCount(); ++i)
        if (!fText->GetRunText(i, kind).empty()) return true;
    return false;
}

QMParDataInfo QMSceneNumberMgr::GetParDataInfo(int32_t kind, int32_t offset, QMDirection direction,
                                               int32_t typeCode) {
    if (!fText) return {};
    const bool forward = direction == QMDirection::kForward;
    QMParDataInfo info;
    const int32_t step = forward ? 1 : -1;
    const int32_t count = fText->GetRunCount();
    // The bounds check also covers a start index of -1, in which case the loop never runs and the
    // offset stays -1.
    for (int32_t i = fText->IndexOfRunAt(offset, forward); i >= 0 && i < count; i += step) {
        std::string text = fText->GetRunText(i, kind);
        // A run may hold a text of another kind only, so an empty one is passed over and the
        // search goes on.
        if (text.empty()) continue;
        const int32_t start = fText->GetRunRange(i).GetStart();
        if (typeCode != kAnyElement && fText->GetTypeCodeAt(start) != typeCode) continue;
        info.offset = start;
        info.text = std::move(text);
        break;
    }
    return info;
}

std::string QMSceneNumberMgr::GetParDataText(int32_t kind, int32_t offset) {
    if (!fText) return {};
    const int32_t index = fText->FindRunIndex(offset);
    return index < 0 ? std::string() : fText->GetRunText(index, kind);
}

int32_t QMSceneNumberMgr::FindParDataText(int32_t kind, const std::string& text) {
    if (!fText) return -1;
    const std::string wanted = WithoutLastFullStop(text);
    for (int32_t i = 0; i < fText->GetRunCount(); ++i) {
        const int32_t start = fText->GetRunRange(i).GetStart();
        // A start of -1 could not be told from this method's own answer for nothing found.
        if (start == -1) continue;
        if (WithoutLastFullStop(fText->GetRunText(i, kind)) == wanted) return start;
    }
    return -1;
}

void QMSceneNumberMgr::ClearParDataTexts(int32_t kind, int32_t typeCode) {
    if (!fText) return;
    for (int32_t i = 0; i < fText->GetRunCount(); ++i)
        if (typeCode == kAnyElement || fText->GetTypeCodeAt(fText->GetRunRange(i).GetStart()) == typeCode)
            fText->SetRunText(i, kind, "");
}

void QMSceneNumberMgr::ClearSceneNumbers(int32_t typeCode) {
    ClearParDataTexts(QMParDataKind::kSceneNumber, typeCode);
    PostChanged();
}

void QMSceneNumberMgr::PostChanged() {
    // Without a notification center nothing is posted; without a text the message goes out with a
    // null sender.
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(std::string(QMNotificationNames::kSceneNumbersChanged),
                                 fText ? fText->GetNotificationSender() : nullptr);
}

std::string QMSceneNumberMgr::NextSceneNumber(int32_t offset, int32_t typeCode) {
    if (offset <= 0) return {};
    // Searching from offset - 1 keeps the scene's own old number out of the answer. When no
    // earlier scene is numbered the text found is empty, and QMSceneNumberAfter turns that into
    // "1".
    return QMSceneNumberAfter(GetParDataInfo(QMParDataKind::kSceneNumber, offset - 1, QMDirection::kBackward, typeCode).text);
}

std::string QMSceneNumberMgr::InsertedSceneNumber(int32_t lastNumbered, int32_t offset, int32_t typeCode) {
    if (offset <= 0) return {};
    // At or past the last numbered scene there is no later number to stay below, so counting
    // simply goes on. This also covers -1, when no scene was numbered.
    if (offset >= lastNumbered) return NextSceneNumber(offset, typeCode);
    const std::string next = GetParDataInfo(QMParDataKind::kSceneNumber, offset, QMDirection::kForward, typeCode).text;
    const std::string previous =
        GetParDataInfo(QMParDataKind::kSceneNumber, offset - 1, QMDirection::kBackward, typeCode).text;
    // Between kept 5 and 6 the first new scene gets "5A". A second one then finds "5A" behind it
    // and gets "5B".
    return QMSceneNumberBetween(previous, next);
}

bool QMSceneNumberMgr::HasNumberBefore(int32_t offset, int32_t typeCode) {
    return offset > 0 &&
           GetParDataInfo(QMParDataKind::kSceneNumber, offset - 1, QMDirection::kBackward, typeCode).offset >= 0;
}

// Without keeping, the first scene from the start point gets startText and the others count on
// from it: "10" leads to "11" and "12". With keeping, numbered scenes are left alone and new ones
// are fitted between them. Each number must be written before the next is worked out, because the
// next is found by reading it back from the text.
void QMSceneNumberMgr::NumberScenes(int32_t typeCode, QMKeepNumbers keep, const std::string& startText, int32_t from) {
    if (!fText) return;
    int32_t b = from;
    // From the selection: from the heading of its scene, or (before the
    // first scene) from the selection on.
    if (b == fText->GetSelectionStart()) {
        const int32_t heading = FindSceneHeadingAt(b);
        if (heading >= 0) b = heading;
    }
    // Taken once, before any number is written, so it marks the last scene that was numbered
    // beforehand.
    const int32_t lastNumbered =
        GetParDataInfo(QMParDataKind::kSceneNumber, fText->GetTextLength(), QMDirection::kBackward, typeCode).offset;
    bool first = true;
    while (b >= 0) {
        const QMGenericRange<int> paragraph = fText->GetParagraphRange(b);
        const int32_t start = paragraph.GetStart();
        if (fText->GetTypeCodeAt(start) == typeCode) {
            const int32_t run = fText->FindRunIndex(start);
            const bool kept = keep == QMKeepNumbers::kYes && run >= 0 &&
                              !fText->GetRunText(run, QMParDataKind::kSceneNumber).empty();
            if (!kept) {
                std::string current;
                // A kept scene leaves `first` set, but its number then makes HasNumberBefore true
                // for the scenes after it. So startText goes only to a scene with no number before
                // it.
                if (keep == QMKeepNumbers::kYes)
                    current = first && !HasNumberBefore(start, typeCode) ? startText
                                                                         : InsertedSceneNumber(lastNumbered, start, typeCode);
                else
                    current = first ? startText : NextSceneNumber(start, typeCode);
                // An existing run is reused, since it may already hold other kinds of text for the
                // same paragraph.
                const int32_t index = run >= 0 ? run : fText->CreateRunAt(start);
                fText->SetRunText(index, QMParDataKind::kSceneNumber, current);
                first = false;
            }
        }
        const int32_t next = fText->FindNextParagraphOfType(start, typeCode);
        // A search that does not move on would never end the walk.
        b = next > start ? next : -1;
    }
    // One message for the whole walk, posted even when every scene kept its number.
    PostChanged();
}
