/*
 * Turns the filled records of a version-4 document into the lists, managers and text settings of
 * the live document. The list steps build their new objects aside and hand them over as a whole,
 * in record order, because element references, standard macro codes and title lines go by
 * position. Steps that need the document's text, or a multi-page text, leave those settings alone
 * when there is none. The steps share the document, the creator value, the saved bytes of embedded
 * objects and the flag for locations. Finish belongs at the end: it works on the text and the
 * element list that the earlier steps put in place.
 */
#include "QMFourFileConversion.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "QLRecords.h"
#include "QMCharacter.h"
#include "QMDeletionMgr.h"
#include "QMElementListReplace.h"
#include "QMEmbeddedHeaderObject.h"
#include "QMFontDesc.h"
#include "QMGenericRange.h"
#include "QMException.h"
#include "QMHeaderMgr.h"
#include "QMLockedPageMgr.h"
#include "QMMacroObject.h"
#include "QMMultiPageText.h"
#include "QMNoteMarker.h"
#include "QMParagraphDesc.h"
#include "QMParagraphRun.h"
#include "QMRangeSpec.h"
#include "QMRevisionObject.h"
#include "QMSPDocument.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMScriptDefaults.h"
#include "QMScriptNoteEmbeddedRef.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMStyleSheetID.h"
#include "QMTxText.h"
#include "QMTypefillLists.h"
#include "TxEmbed.h"
#include "TxEmbedOps.h"
#include "TxFileFormat.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxFileIO.h"

namespace {

QMSPTextData& DataOf(QMSPDocument& document) { return document.GetSPText().GetTextData(); }

// Starts from a complete default spec, so whatever the record does not hold, such as the
// background colour, has a defined value. Name, size, style and text colour are then replaced by
// the stored ones.
QMFontSpec FontOf(const QLFontPackObject& font) {
    QMFontSpec spec(GetDefaultFontName(), 12, 0, QMColor::WindowTextColor(), QMColor::WindowColor(), 0, 0);
    spec.SetName(font.name.Get());
    spec.SetSize(font.size);
    spec.SetStyle(font.style);
    spec.SetTextColor(font.color);
    return spec;
}

// The shortcut text of an element record.
std::string ShortcutOf(int32_t field, int32_t creator) {
    // The high byte tells the two forms apart. 'F' is 0x46, so a field of 0x4604 is a function key
    // with low byte 4, while 0x0041 is the plain character A.
    const int32_t high = (field >> 8) & 0xFF;
    const int32_t low = field & 0xFF;
    if (high == 'F') {
        // The mask ignores the lowest byte and the top four bits of creator, so 0x100 and 0x1FF
        // both pass. Such files count function keys from zero: low byte 4 gives F5. Otherwise the
        // low byte is itself the digit's character: 0x35 gives F5.
        if ((creator & 0x0FFFFF00) == 0x100) return "F" + std::to_string(low + 1);
        return std::string("F") + static_cast<char>(low);
    }
    // A zero byte means no shortcut and has to give an empty string, not a string of one null
    // character.
    return low == 0 ? std::string() : std::string(1, static_cast<char>(low));
}

// The line count goes into the upper sixteen bits, so 2 becomes 0x20000. Single spacing and codes
// not known here both give 0.
int32_t SpacingOf(int32_t code) {
    if (code == 2) return 0x20000;
    if (code == 3) return 0x30000;
    return 0;
}

// The digit codes of twenty macros: Ctrl+1..0, then the second set.
std::string StandardMacroCode(int32_t index) {
    // The last digit runs from 1 to 9 and then 0. Index 0 gives 0111 and index 9 gives 0110; index
    // 10 starts the second set with 1111 and index 19 ends it with 1110.
    if (index < 10) return "011" + std::to_string((index + 1) % 10);
    return "111" + std::to_string((index - 9) % 10);
}

constexpr int32_t kStandardMacroCount = 20;
// The engine keeps an embedded object in the text as two characters.
constexpr int32_t kEmbedLength = 2;

// The data block an embedded object of these files carries; 0 for none.
TxBlockRef EmbedData(TxBlockRef embed) {
    // The element holds its data as a plain number, so it is checked before it is used as a block.
    // No data, an invalid block and an empty block all come back as 0, which leaves the caller a
    // single test.
    TxEmbedRef record;
    TxGetElement(embed, 0, &record);
    const auto data = static_cast<TxBlockRef>(record.data);
    return data != 0 && TxIsValidBlock(data) && TxGetBlockByteSize(data) > 0 ? data : 0;
}

// The engine document file of a note's text read into `text`.
void ReadNoteText(QMTxText& text, TxBlockRef file) {
    int32_t position = 0;
    const int32_t code = TxReadDocument(text.GetEngineDocument(), &position, nullptr, 0, &TxMemoryReadProc, file);
    // A failed read leaves by exception while the anchor is still a local object of
    // ConvertNoteAnchors, so no half-read note gets into the text around it.
    if (code != 0) throw QMFileException("a script note's text is damaged (code " + std::to_string(code) + ")");
}

// Each script-note anchor of these files (an embedded object whose data
// says kind 1) becomes the program's note anchor at the same place, with
// the note's text; anchors inside a note's own text go first. The script
// document turns the anchors into paragraph notes once the file is read.
void ConvertNoteAnchors(QMTxText& text, TxMemoryGlobals* memory, int depth) {
    // A note inside a note inside ... of a hostile file ends somewhere.
    constexpr int kDeepestNote = 16;
    // The document's own text is depth 0 and a note in it is depth 1. Depth 16 is still searched;
    // a text at depth 17 throws before its anchors are looked at.
    if (depth > kDeepestNote) throw QMFileException("its script notes lie inside each other too deeply");
    const TxDocRef document = text.GetEngineDocument();
    // The offset goes in as the place to search from and comes back as the place of the object
    // found. The loop ends when no object is left; those skipped with continue stay in the text
    // unchanged.
    for (int32_t search = 0;;) {
        int32_t offset = search;
        const TxBlockRef embed = TxFindNextEmbed(document, &offset, 0, 0);
        if (embed == 0) return;
        // Past this object, whatever stands here afterwards.
        search = std::max(offset + kEmbedLength, search + 1);
        const TxBlockRef data = EmbedData(embed);
        if (data == 0) continue;
        // The block is unpacked twice. The first pass reads the kind alone, because the data of
        // another kind need not have the layout of a note and must not be read as one.
        QLEmbeddedRef head;
        head.UnpackFromBlock(memory, data);
        if (head.kind != QLEmbeddedRef::kScriptNote) continue;
        QLScriptNoteEmbeddedRef record;
        record.UnpackFromBlock(memory, data);
        QMScriptNoteEmbeddedRef anchor;
        // An empty note has no file, and its anchor keeps the text it was made with. Otherwise the
        // note is completed, inner anchors included, before the outer text is touched: if this
        // throws, the old object still stands in its place.
        if (record.File() != 0) {
            ReadNoteText(anchor.GetText(), record.File());
            ConvertNoteAnchors(anchor.GetText(), memory, depth + 1);
        }
        anchor.SetFlag(record.firstValue & 0xFF);
        // The low byte is taken as signed, so 0xFF becomes -1 and 0x05 stays 5. The flag above is
        // masked without a sign and lies between 0 and 255.
        anchor.SetMarkerId(static_cast<int8_t>(record.secondValue & 0xFF));
        anchor.SetRect(record.rect);
        // The old object goes, the new one takes its place (a caret there,
        // so the insertion replaces nothing).
        text.SelectRange(QMRangeSpec(offset, offset), QMRedraw::kNo);
        // Both characters of the old object have to go. The new object takes up two again at the
        // same offset, so the text keeps its length and the search position set above remains
        // right.
        text.DeleteText(QMRangeSpec(offset, offset + kEmbedLength));
        text.SelectRange(QMRangeSpec(offset, offset), QMRedraw::kNo);
        text.InsertEmbeddedRef(anchor, QMTextPosition(offset));
    }
}
// The header text of these files stood half an inch inside today's.
constexpr int32_t kHeaderInset = 36;

// Each header field of these files (an engine object of type 1 to 5 whose
// record names the field's text) becomes the program's header field of
// that type at the same place.
void ConvertHeaderFields(QMTxText& header, const std::map<TxBlockRef, std::string>& extras,
                         TxMemoryGlobals* memory) {
    constexpr int32_t kFirstFieldType = 1;
    constexpr int32_t kLastFieldType = 5;
    const TxDocRef document = header.GetEngineDocument();
    for (int32_t search = 0;;) {
        int32_t offset = search;
        const TxBlockRef embed = TxFindNextEmbed(document, &offset, 0, 0);
        if (embed == 0) return;
        // With an object at offset 10 the next search starts at 12, behind the field that replaces
        // it. Taking at least search + 1 makes the loop move forward on every pass.
        search = std::max(offset + kEmbedLength, search + 1);
        TxEmbedRef object;
        TxGetElement(embed, 0, &object);
        // The type comes from the engine object and decides which field is made. The kind stored
        // in the record is read but not used.
        const int32_t type = TxEmbedTypeOf(object);
        const auto bytes = extras.find(embed);
        // An object of another type, or one with no saved bytes, is left as it stands. The test
        // for a missing entry has to come before the look into its bytes.
        if (type < kFirstFieldType || type > kLastFieldType || bytes == extras.end() || bytes->second.empty())
            continue;
        // Records are unpacked from engine blocks, so the saved bytes first go into a block of
        // their own, which serves this one pass of the loop.
        const TxBlockOwner data(TxNewBlockFromData(memory, bytes->second.data(), 1,
                                                   static_cast<int32_t>(bytes->second.size())));
        QLHeaderEmbeddedRef record;
        record.UnpackFromBlock(memory, data.Get());
        const QMEmbeddedHeaderObject field(record.text.Get(), static_cast<uint32_t>(type));
        header.SelectRange(QMRangeSpec(offset, offset), QMRedraw::kNo);
        header.DeleteText(QMRangeSpec(offset, offset + kEmbedLength));
        header.SelectRange(QMRangeSpec(offset, offset), QMRedraw::kNo);
        header.InsertEmbeddedRef(field, QMTextPosition(offset));
    }
}

}  // namespace

// Matches the whole name exactly, capitals included, and passes other names through. Return keys
// and the elements named by macros go through it as well as the element names, so that a macro for
// "Slug line" still finds its element under "Scene Heading".
std::string QMFourFileElementName(const std::string& name) {
    if (name == "Slug line") return "Scene Heading";
    if (name == "Paren") return "Parenthetical";
    return name;
}

void QMFourFileConversion::ParagraphData(const QLPackObjectArray& records) {
    std::vector<std::unique_ptr<QMSPParagraphRun>> runs;
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const auto& record = records.As<QLParDataObject>(i);
        auto run = std::make_unique<QMSPParagraphRun>();
        // The range is handed on as stored, with no check against the length of the text.
        run->SetRange(record.start, record.end);
        run->SetNumber(record.sceneNumber.Get());
        run->SetBookmark(record.bookmark.Get());
        run->SetLabel(record.label.Get());
        run->SetLegacyValue(record.value);
        run->SetReservedValue(0);
        runs.push_back(std::move(run));
    }
    DataOf(document).GetParagraphDataMgr().SetRuns(runs);
}

// Fills the script's element list in record order. The list is only stored here; Finish reads it
// back and applies it to the script, so this step has to run first.
void QMFourFileConversion::Elements(const QLPackObjectArray& records) {
    std::vector<QMElement> elements;
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const auto& record = records.As<QLElement>(i);
        QMElement element;
        element.SetName(QMFourFileElementName(record.GetName()));
        element.SetReturnKey(QMFourFileElementName(record.returnKey.Get()));
        element.SetShortcut(ShortcutOf(record.shortcut, creator));
        element.SetPaginateAs("");
        // A reference outside the list names no element.
        const int32_t reference = record.paginateAs;
        // References count from 1. In a list of eight records, 3 means records.At(2), while 0 and
        // 9 fail the test and leave the empty name set above.
        if (reference >= 1 && reference <= records.GetCount()) {
            // Records up to this one carry their new names already.
            const std::string& name = records.At(reference - 1).GetName();
            element.SetPaginateAs(reference - 1 <= i ? QMFourFileElementName(name) : name);
        }
        element.GetFontSpec() = FontOf(record.font);
        QMParagraphSpec& paragraph = element.GetParagraphSpec();
        paragraph.SetStyleSheetID(
            QMStyleSheetID::QMStyleSheetIDWithValues(record.styleID, record.paragraphStyleID, true));
        paragraph.SetLeftIndent(record.leftIndent);
        paragraph.SetRightIndent(record.rightIndent);
        paragraph.SetSpaceBefore(record.spaceBefore);
        paragraph.SetSpacing(SpacingOf(record.spacing));
        paragraph.SetNewPage(record.newPage != 0);
        // These files keep the alignment with the font, but here it belongs to the paragraph, so
        // FontOf leaves it out and it is set separately.
        paragraph.SetAlignment(record.font.alignment);
        elements.push_back(std::move(element));
    }
    document.GetScript().GetElementList().SetElements(std::move(elements));
}

void QMFourFileConversion::CharacterNames(const QLPackObjectArray& records) {
    std::vector<QMCharacter> characters;
    for (int32_t i = 0; i < records.GetCount(); ++i) characters.emplace_back(records.At(i).GetName());
    // The assignment replaces the whole list, so an empty array of records also clears the names
    // that were there.
    DataOf(document).GetTypefillCharacters() = std::move(characters);
}

void QMFourFileConversion::Macros(const QLPackObjectArray& records) {
    // The standard set's shortcuts are the standard codes, whatever the
    // records hold.
    const bool standard = records.GetCount() == kStandardMacroCount;
    QMMacroList macros;
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const auto& record = records.As<QLMacroName>(i);
        QMMacroObject macro;
        macro.SetName(record.GetName());
        macro.SetText(record.text.Get());
        macro.SetElement(QMFourFileElementName(record.element.Get()));
        macro.SetNextElement(QMFourFileElementName(record.nextElement.Get()));
        macro.SetActivateInList(record.activateIn.Get());
        // The number of records alone decides. With 19 or 21 macros each keeps its own shortcut
        // text; with 20 the position does, the first getting 0111 and the eleventh 1111, so the
        // records must still be in file order.
        macro.SetShortcut(standard ? StandardMacroCode(i) : record.shortcut.Get());
        macro.SetAlias(record.alias.Get());
        macro.SetAliasFlags(static_cast<uint32_t>(record.aliasFlags));
        macros.push_back(std::move(macro));
    }
    DataOf(document).GetMacros() = std::move(macros);
}

void QMFourFileConversion::NoteMarkers(const QLPackObjectArray& records) {
    std::vector<QMNoteMarker> markers;
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const auto& record = records.As<QLNoteMarker>(i);
        QMNoteMarker marker;
        marker.SetName(record.GetName());
        marker.SetMarker(record.marker);
        // The id is kept as stored and not numbered anew, because the note anchors converted in
        // Finish bring their marker ids from the file too.
        marker.SetID(record.id);
        markers.push_back(std::move(marker));
    }
    DataOf(document).GetScriptNoteMgr().GetDefinitions() = std::move(markers);
}

void QMFourFileConversion::RevisionSets(const QLPackObjectArray& records) {
    std::vector<QMRevisionObject> sets;
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const auto& record = records.As<QLRevisionObject>(i);
        QMRevisionObject set;
        set.SetName(record.GetName());
        set.SetColor(record.color);
        set.SetStyle(static_cast<uint32_t>(record.style));
        set.SetID(record.id);
        sets.push_back(std::move(set));
    }
    DataOf(document).GetRevisionMgr().GetRevisionSets() = std::move(sets);
}

void QMFourFileConversion::TitlePage(const QLPackObjectArray& records) {
    const int32_t count = records.GetCount();
    // The three lines are counted from the end of the list: of five records, those at index 4, 3
    // and 2 are passed, in that order. With fewer than three an index would fall below zero, so
    // the title page is left as it is. The records' fonts and frames are not used.
    if (count < 3) return;
    const auto text = [&](int32_t fromEnd) { return records.As<QLTitlePageObject>(count - fromEnd).text.Get(); };
    if (const std::shared_ptr<QMMultiPageText>& page = document.GetTitlePage())
        QMBuildDefaultTitlePage(*page, text(1), text(2), text(3));
}

void QMFourFileConversion::PageLayout(const QLPageLayout& record) {
    QMSPTextData& data = DataOf(document);
    QMSceneNumberMgr& numbers = data.GetSceneNumberMgr();
    numbers.SetFontSpec(FontOf(record.font));
    numbers.SetShowNumbersOnLeft(record.numbersLeft != 0);
    numbers.SetShowNumbersOnRight(record.numbersRight != 0);
    numbers.SetLeftLocation(record.leftPosition);
    numbers.SetRightLocation(record.rightPosition);
    data.GetRevisionMgr().SetMarkLocation(record.markLocation);
    auto* text = dynamic_cast<QMMultiPageText*>(document.GetText());
    // Scene numbers and the mark location are set by now and need no text. The rest belongs to the
    // pages; the cast gives null both for no text and for a text of another kind.
    if (text == nullptr) return;
    QMMultiPageData& page = text->GetPageData();
    page.headerMgr.SetHeaderShown(record.headerShown != 0 ? QMShown::kShown : QMShown::kHidden,
                                  record.headerOnFirstPage != 0 ? QMOnFirstPage::kYes : QMOnFirstPage::kNo);
    // The record holds the number of the first page and the manager an offset: a start at page 1
    // gives 0, a start at page 5 gives 4.
    page.headerMgr.SetPageNumberOffset(record.startingPage - 1);
    page.topMargin = record.topMargin;
    page.bottomMargin = record.bottomMargin;
    // A record with both margins at 0 arrives here with 36 in each, put in by
    // QLPageLayout::Unpack.
    page.headerOffset = record.headerMargin;
    page.footerOffset = record.footerMargin;
    text->SetLeadingLevel(record.leading);
}

void QMFourFileConversion::MoreContinued(const QLMoreContinued& record) {
    // The automatic character continueds are not in the file: they keep
    // the script's setting.
    QMMoreContinued settings = document.GetScript().GetMoreContinued();
    settings.SetFontSpec(FontOf(record.font));
    for (int32_t i = 0; i < 4; ++i) {
        settings.SetOptionFlag(i, record.shown[static_cast<size_t>(i)] != 0);
        settings.SetMarkText(i, record.texts[static_cast<size_t>(i)].GetAll());
    }
    settings.SetNumberedContinued(record.numberedContinueds != 0);
    // The settings above are a copy, so none of the changes reach the script before this call.
    document.GetScript().SetMoreContinued(settings);
}

void QMFourFileConversion::DocumentPrefs(const QLDocumentPref& record) {
    QMSPTextData& data = DataOf(document);
    data.GetScriptNoteMgr().SetNotesHidden(record.slots[2] != 0);
    data.GetRevisionMgr().SetShowAllMarks(record.slots[3] != 0);
    data.GetRevisionMgr().SetRevisionMode(record.slots[4] != 0);
    data.SetBreakDialogueAndActionAtSentences(record.slots[10] != 0);
    if (QMTxText* text = document.GetText()) {
        // The zoom is not taken from the record; it is set to 100 whatever the slots hold.
        text->SetZoom(100);
        text->SetSmartQuotes(record.slots[8] != 0 ? QMSwitch::kOn : QMSwitch::kOff);
    }
}

void QMFourFileConversion::LockedPages(const QLPackObjectArray& records) {
    // With no records the manager is left alone, unlike the lists that are replaced even by an
    // empty one.
    if (records.GetCount() == 0) return;
    std::vector<QMPageRun> runs;
    bool allFirst = true;
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const auto& record = records.As<QLLockedDataObject>(i);
        QMPageRun run(record.pageNumber, record.levelIndex, record.lockLevel, std::string());
        run.SetRevisionIDAtPageCreation(-1);
        allFirst = allFirst && record.levelIndex == 0;
        runs.push_back(std::move(run));
    }
    // When every record has level index 0, the pages are numbered by position: three of them get
    // 0, 1 and 2. A single index other than 0 shows that the indexes were stored, and then all
    // stay as they are.
    if (allFirst)
        for (size_t i = 0; i < runs.size(); ++i) runs[i].SetLevelIndex(static_cast<int32_t>(i));
    // The manager holds the pages alone: the list's end record belongs to
    // its stored form, which its own writing adds and its reading drops.
    // Handed in as a run, it would stand as one more locked page, and
    // every save would write it again.
    DataOf(document).GetLockedPageMgr().SetRuns(std::move(runs));
}

void QMFourFileConversion::Colors(const QLQuillmateData& record) {
    if (QMTxText* text = document.GetText()) {
        text->SetTextColor(record.textColor);
        text->SetBackgroundColor(record.backgroundColor);
    }
}

// The order matters: the text is read, its fields are converted, and only then is the length taken
// and the paragraphs walked, so that the indents are set on the final text. Without a header file
// or a multi-page text nothing is changed.
void QMFourFileConversion::Header(const QLHeaderText& record) {
    auto* text = dynamic_cast<QMMultiPageText*>(document.GetText());
    if (record.File() == 0 || text == nullptr) return;
    QMHeaderMgr& headers = text->GetPageData().headerMgr;
    QMTxText& header = headers.GetHeaderText();
    int32_t position = 0;
    const int32_t code =
        TxReadDocument(header.GetEngineDocument(), &position, nullptr, 0, &TxMemoryReadProc, record.File());
    if (code != 0) throw QMFileException("the page header's text is damaged (code " + std::to_string(code) + ")");
    ConvertHeaderFields(header, embedExtras, QMTxGetMemory());
    header.SelectRange(QMRangeSpec(0, 0), QMRedraw::kNo);
    // Each paragraph keeps its own indents, moved in by the inset: read over
    // paragraphs that differ, the indents would not be any one of them.
    const int32_t length = header.GetTextLength();
    // The body runs at least once, so the single paragraph of an empty header is moved in too. An
    // empty paragraph range cannot stall the walk, because start grows by at least one.
    int32_t start = 0;
    do {
        const QMGenericRange<int> paragraph = header.GetParagraphRange(start);
        const QMRangeSpec range(paragraph.GetStart(), paragraph.GetEnd());
        // The format is read before it is written, paragraph by paragraph. Stored indents of 0 and
        // 468 become 36 and 432, half an inch in from either side.
        const QMParagraphDesc stored = header.GetParagraphFormat(range);
        header.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithIndents(
                                      0, stored.GetLeftIndent() + kHeaderInset, stored.GetRightIndent() - kHeaderInset),
                                  range);
        start = std::max(paragraph.GetEnd(), start + 1);
    } while (start < length);
    // Heights kept from before no longer fit the new text and indents, so they are dropped after
    // the last change.
    headers.ForgetHeights();
}

void QMFourFileConversion::TransitionNames(const QLPackObjectArray& records) {
    std::vector<QMNameObject> names;
    for (int32_t i = 0; i < records.GetCount(); ++i) names.emplace_back(records.At(i).GetName());
    DataOf(document).GetTypefillTransitions() = std::move(names);
}

void QMFourFileConversion::DeletionRuns(const QLPackObjectArray& records) {
    std::vector<QMDeletionRun> runs;
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const auto& record = records.As<QLDeletionDataObject>(i);
        // The owner is passed on as the number in the file.
        runs.emplace_back(record.offset, record.owner);
    }
    document.GetScript().GetDeletionMgr().SetDeletionRuns(runs);
}

void QMFourFileConversion::DualDialogue(const QLPackObjectArray& records) {
    std::vector<QMDualDialogueObject> blocks;
    for (int32_t i = 0; i < records.GetCount(); ++i) blocks.emplace_back(records.As<QLDualDialogObject>(i).value);
    DataOf(document).GetDualDialogues() = std::move(blocks);
}

void QMFourFileConversion::Finish() {
    if (QMTxText* text = document.GetText()) {
        // The document's own text starts at depth 0. Replacing anchors moves the selection about,
        // so the caret goes back to the start afterwards.
        ConvertNoteAnchors(*text, QMTxGetMemory(), 0);
        text->SelectRange(QMRangeSpec(0, 0), QMRedraw::kNo);
    }
    QMScript& script = document.GetScript();
    // Applies the list that Elements stored. If the locations are to be rebuilt, that follows, so
    // it works with the elements and note anchors already in place.
    SetElementList(script, script.GetElementList().GetElements(), true);
    if (locationsListed) QMTypefillLists(document.GetSPText()).RebuildList(QMTypefillListKinds::kLocations);
}
