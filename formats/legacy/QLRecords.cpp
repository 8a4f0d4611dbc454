/*
 * Fills each version-4 record from a pack stream, one value after another, in the order the file
 * stores them. The order of the reads is therefore the file layout: a value with no member to hold
 * it is still read, so that the next one is found. Named records take their name through one
 * shared helper, and parts that are records themselves go through ReadNested. Values stay close to
 * what was stored; QMFourFileConversion later turns the filled records into document settings.
 */
#include "QLRecords.h"

#include "TxMemory.h"

namespace {

// The name of a record: its first text item.
void ReadName(QLPackStream& in, QLPackObject& record) {
    QLText name;
    in.ReadText(name);
    record.SetName(name.Get());
}

// A scene number, bookmark or label keeps at most 32 characters.
constexpr uint8_t kLongestParagraphText = 32;

}  // namespace

void QLNameObject::Unpack(QLPackStream& in) { ReadName(in, *this); }

void QLElement::Unpack(QLPackStream& in) {
    in.ReadNested(font);
    ReadName(in, *this);
    in.ReadText(returnKey);
    styleID = in.ReadInt16();
    paragraphStyleID = in.ReadInt16();
    leftIndent = in.ReadInt16();
    rightIndent = in.ReadInt16();
    spaceBefore = in.ReadInt16();
    shortcut = in.ReadInt16();
    newPage = in.ReadInt16();
    spacing = in.ReadInt16();
    in.ReadInt16();
    paginateAs = in.ReadInt16();
}

void QLParDataObject::Unpack(QLPackStream& in) {
    start = in.ReadInt32();
    end = in.ReadInt32();
    in.ReadText(sceneNumber);
    in.ReadText(bookmark);
    // Older files end the record without a label.
    if (in.GetUnpackedSize() > 0) in.ReadText(label);
    for (QLText* text : {&sceneNumber, &bookmark, &label}) text->CutTo(kLongestParagraphText);
    value = in.ReadInt32();
}

void QLMacroName::Unpack(QLPackStream& in) {
    ReadName(in, *this);
    // The list follows the stored order. The seventh text after it is read only to reach
    // aliasFlags.
    for (QLText* field : {&text, &element, &nextElement, &activateIn, &shortcut, &alias}) {
        field->Clear();
        in.ReadText(*field);
    }
    QLText unused;
    in.ReadText(unused);
    aliasFlags = in.ReadInt32();
}

void QLNoteMarker::Unpack(QLPackStream& in) {
    ReadName(in, *this);
    // Only the low byte of the stored number is the character: 0x012A gives 0x2A, an asterisk.
    marker = static_cast<char>(in.ReadInt16() & 0xFF);
    id = in.ReadInt32();
    in.ReadInt16();
}

void QLLockedDataObject::Unpack(QLPackStream& in) {
    pageNumber = in.ReadInt32();
    levelIndex = in.ReadInt16();
    lockLevel = in.ReadInt16();
}

void QLDeletionDataObject::Unpack(QLPackStream& in) {
    offset = in.ReadInt32();
    owner = in.ReadInt16();
}

void QLDualDialogObject::Unpack(QLPackStream& in) { value = in.ReadInt32(); }

void QLRevisionObject::Unpack(QLPackStream& in) {
    ReadName(in, *this);
    color = in.ReadColor();
    in.ReadInt16();
    id = in.ReadInt16();
    style = in.ReadInt32();
}

void QLTitlePageObject::Unpack(QLPackStream& in) {
    in.ReadNested(font);
    in.ReadText(text);
    rect = in.ReadRect();
}

void QLMoreContinued::Unpack(QLPackStream& in) {
    in.ReadNested(font);
    // All four flags stand before all four texts, so the flag and text of one setting share an
    // index and do not lie side by side.
    for (int32_t& flag : shown) flag = in.ReadInt16();
    for (QLTextField<32>& text : texts) in.ReadText(text);
    numberedContinueds = in.ReadInt16();
}

void QLPageLayout::Unpack(QLPackStream& in) {
    in.ReadNested(font);
    // The ten pointers are in stored order, and one unnamed value parts them from the leading. The
    // default below needs both margins to be zero: 0 and 18 stay 0 and 18.
    for (int32_t* field : {&headerOnFirstPage, &headerShown, &startingPage, &numbersLeft, &numbersRight,
                           &leftPosition, &rightPosition, &topMargin, &bottomMargin, &markLocation})
        *field = in.ReadInt16();
    in.ReadInt16();
    leading = in.ReadInt16();
    headerMargin = in.ReadInt16();
    footerMargin = in.ReadInt16();
    // Files that kept no header and footer margins meant half an inch.
    if (headerMargin == 0 && footerMargin == 0) headerMargin = footerMargin = 36;
}

void QLHeaderText::Unpack(QLPackStream& in) { file.emplace(in.ReadBlock()); }

void QLEmbeddedRef::Unpack(QLPackStream& in) { kind = in.ReadInt16(); }

void QLHeaderEmbeddedRef::Unpack(QLPackStream& in) {
    kind = in.ReadInt16();
    in.ReadText(text);
}

void QLScriptNoteEmbeddedRef::Unpack(QLPackStream& in) {
    // Expects a new record: with a length of 0 no block is read and file stays as it was, so
    // File() gives 0 only if it was never set.
    kind = in.ReadInt16();
    // The text's length, then its bytes only when there are any.
    if (in.ReadInt32() != 0)
        if (const TxBlockRef block = in.ReadBlock()) file.emplace(block);
    firstValue = in.ReadInt32();
    secondValue = in.ReadInt32();
    in.ReadInt32();
    rect = in.ReadRect();
}

void QLQuillmateData::Unpack(QLPackStream& in) {
    textColor = in.ReadColor();
    backgroundColor = in.ReadColor();
    in.ReadRect();
    in.ReadInt16();
    in.ReadInt32();
}

void QLNavigatorPrefPack::Unpack(QLPackStream& in) {
    QLFontPackObject font;
    in.ReadNested(font);
    for (int i = 0; i < 3; ++i) in.ReadInt16();
    in.ReadRect();
    in.ReadInt16();
}

void QLDocumentPref::Unpack(QLPackStream& in) {
    // The nested navigator settings follow only when bytes remain after the eleven slots; they are
    // read and dropped.
    for (int32_t& slot : slots) slot = in.ReadInt16();
    if (in.GetUnpackedSize() > 0) {
        QLNavigatorPrefPack navigator;
        in.ReadNested(navigator);
    }
    in.ReadInt16();
}
