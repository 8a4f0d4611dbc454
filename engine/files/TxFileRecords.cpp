// The formatting records and the document information in the engine file.
// Each record's fields are listed once, in file order, by a visitor that
// packs them, unpacks them or counts their unpacked size, so the three can
// never disagree.

#include <algorithm>
#include <cstring>
#include <vector>

#include "TxFileFormat.h"
#include "TxDocument.h"
#include "TxEmbed.h"
#include "TxFileItems_p.h"
#include "TxFileRead_p.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxProcTable.h"

namespace TxFileItems {
using TxFileRead::ListOf;
using TxFileRead::StoreList;

namespace {

// Packs fields for the writers. drop32 packs nothing because those slots occur only in versions
// below kV1000B, and run32 writes a plain number because the byte run belongs to a single old
// version.
struct PackOp {
    TxPacker* p;
    void s16(const int16_t& f) { TxPackNumber(p, kTxPack16, f); }
    void u16(const uint16_t& f) { TxPackNumber(p, kTxPack16, f); }
    void i32(const int32_t& f) { TxPackNumber(p, kTxPack32, f); }
    void u32(const uint32_t& f) { TxPackNumber(p, kTxPack32, int32_t(f)); }
    void wide16(const int32_t& f) { TxPackNumber(p, kTxPack16, f); }  // a 16-bit token with the whole value
    void drop32() {}
    void run32(const uint32_t& f) { u32(f); }
    void bytes(const void* f, int32_t size) { TxPackBytes(p, f, size); }
    void name(const void* f, int32_t size) { TxPackBytes(p, f, size); }
};

// Unpacks into the record. The 16-bit members keep the low 16 bits of the number read, while
// wide16 keeps the whole number. form matters only to name; ReadFonts sets it from the document,
// and the other readers leave it at Narrow.
struct UnpackOp {
    TxPacker* p;
    TxFileRead::TxNameForm form = TxFileRead::TxNameForm::Narrow;
    void name(void* f, int32_t size) { TxFileRead::UnpackName(p, f, size, form); }
    void s16(int16_t& f) { f = int16_t(TxUnpackNumber(p)); }
    void u16(uint16_t& f) { f = uint16_t(TxUnpackNumber(p)); }
    void i32(int32_t& f) { f = TxUnpackNumber(p); }
    void u32(uint32_t& f) { f = uint32_t(TxUnpackNumber(p)); }
    void wide16(int32_t& f) { f = TxUnpackNumber(p); }
    void drop32() { TxUnpackNumber(p); }
    // A 32-bit field stored as a byte run in one old version.
    void run32(uint32_t& f) {
        // Cleared first, so bytes the run does not supply are zero rather than left over.
        f = 0;
        TxUnpackBytes(p, &f, int32_t(sizeof f));
    }
    void bytes(void* f, int32_t size) { TxUnpackBytes(p, f, size); }
};

// Adds up sizes without touching the record. It counts the sizes of the file's form, so wide16
// adds 2 although its field has 32 bits, and drop32 adds 4 although nothing is kept. One colour of
// four u16 fields adds 8.
struct CountOp {
    int32_t total = 0;
    void s16(const int16_t&) { total += 2; }
    void u16(const uint16_t&) { total += 2; }
    void i32(const int32_t&) { total += 4; }
    void u32(const uint32_t&) { total += 4; }
    void wide16(const int32_t&) { total += 2; }
    void drop32() { total += 4; }
    void run32(const uint32_t&) { total += 4; }
    void bytes(const void*, int32_t size) { total += size; }
    void name(const void*, int32_t size) { total += size; }
};

// The order of these calls is the file format. A field moved or added without a version test
// shifts whatever follows it in existing files. v is the version of the file being read, or
// kTxFormatVersion when writing; a field its version lacks keeps what the caller put there, which
// is zero in ReadStyles.
template <class Op, class S>
void StyleFields(Op& op, S& s, uint32_t v) {
    op.s16(s.fontIndex);
    op.s16(s.unitSizeMinusOne);
    op.s16(s.value68);
    op.s16(s.ascent);
    op.s16(s.descent);
    op.s16(s.leading);
    op.s16(s.shiftMode);
    op.u32(s.styleFlags);
    op.i32(s.namedStyleId);
    // Older files hold a 32-bit number here that has no field any more; it must still be consumed
    // to keep the next fields in step.
    if (v < kV1000B) op.drop32();
    for (auto* c : {&s.textColor, &s.backColor}) {
        op.u16(c->red);
        op.u16(c->green);
        op.u16(c->blue);
        op.u16(c->fourth);
    }
    op.i32(s.charWidth);
    op.i32(s.pointSize);
    op.i32(s.resolutionLength);
    op.i32(s.overhang);
    op.i32(s.extraAbove);
    op.i32(s.extraBelow);
    op.i32(s.measure152);
    op.i32(s.letterSpacing);
    for (int i = 0; i < 3; ++i) op.i32(s.measures160[i]);
    if (v < kV1000B) op.drop32();
    if (v >= kV1000F) op.u32(s.value176[0]);
    // Only this one version stored the reference as a byte run; versions before and after it use a
    // number.
    if (v == kV1000B)
        op.run32(s.attachedRef);
    else
        op.u32(s.attachedRef);
    op.i32(s.useCount);
    for (int i = 0; i < 3; ++i) op.i32(s.values188[i]);
    op.i32(s.embedProcValue);
    op.i32(s.embedRefValue);
    op.i32(s.embedKey);
    op.i32(s.embedSerial);
    op.u32(s.embedRef);
    // Files below kV101 carry 16 attributes; when one is read, the others stay zero.
    const int attributes = v >= kV101 ? kTxStyleAttributeCount : 16;
    for (int i = 0; i < attributes; ++i) op.s16(s.attributes[i]);
    if (v >= kV10000) op.i32(s.smallCapsCompanion);
    if (v >= kV10010) {
        op.i32(s.value184);
        // Element 2 of values78 is not stored, so it comes back as zero after a read.
        op.s16(s.values78[0]);
        op.s16(s.values78[1]);
        op.s16(s.values78[3]);
    }
    if (v >= kV10013) op.i32(s.styleSheetEntry);
}

// The part of a paragraph record before its tabs. The tab count and tabs vary in length, so
// WritePars and ReadPars handle them between this call and ParTail.
template <class Op, class P>
void ParFields(Op& op, P& r, uint32_t v, int32_t tabsStored) {
    op.s16(r.justification);
    op.s16(r.value2);
    // The identifier is a 32-bit field sent under a 16-bit token; reading it through s16 would cut
    // off its upper half.
    op.wide16(r.namedStyleId);
    op.i32(r.leftIndent);
    op.i32(r.rightIndent);
    op.i32(r.firstIndent);
    op.i32(r.lineSpacing);
    op.i32(r.extraLeading);
    op.i32(r.minHeights[0]);
    if (v >= kV1000B) op.i32(r.minHeights[1]);
    op.i32(r.spaceBefore);
    op.i32(r.spaceAfter);
    op.i32(r.leftMargin);
    op.i32(r.rightMargin);
    for (int i = 0; i < 4; ++i) op.i32(r.spacing584[i]);
    // The fourth element of values6 sits here, while the first three follow the tabs in ParTail.
    if (v >= kV10010) op.s16(r.values6[3]);
    if (v == kV1000B)
        op.run32(r.attachedRef);
    else
        op.u32(r.attachedRef);
    op.i32(r.useCount);
    for (int i = 0; i < 8; ++i) op.i32(r.userValues[i]);
    (void)tabsStored;
}

// The fields after the tabs. Files older than version 8 have none of them, and the record then
// keeps the zeros it was created with.
template <class Op, class P>
void ParTail(Op& op, P& r, uint32_t v) {
    if (v >= 8) op.i32(r.defaultTabSpacing);
    if (v >= kV1000C) op.u16(r.parFlags);
    if (v >= kV10010) {
        op.i32(r.value600);
        for (int i = 0; i < 3; ++i) op.s16(r.values6[i]);
    }
    if (v >= kV10013) op.i32(r.styleSheetEntry);
}

// Besides visiting the fields, this assigns some of them back through locals, also when packing.
// It therefore needs a record it may change, which is why WriteFonts passes copies.
template <class Op, class F>
void FontFields(Op& op, F& f, uint32_t v) {
    op.name(f.faceName, kTxFontNameBytes);
    if (v >= kV1000E) op.name(f.altName, kTxFontNameBytes);
    op.u16(f.fontFlags);
    op.s16(f.value130);
    op.s16(f.pitchAndFamily);
    op.u16(f.charSetWord);
    if (v >= kV10010) {
        // The code page is a 16-bit field but a 32-bit number in the file, so it passes through a
        // local that either visitor can take.
        int32_t codePage = f.codePage;
        op.i32(codePage);
        f.codePage = int16_t(codePage);
    }
    int32_t platform = f.platformFontValue;
    // For a substituted font the value kept in values164[0] is written in place of the current
    // one. With the flag set, a current value of 5 and a kept value of 9, the file gets 9; with
    // the flag clear, or a kept value of 0, it gets 5. When reading, the unpacked number replaces
    // this choice.
    if ((f.fontFlags & kTxFontPlatformValueSubstituted) != 0 && f.values164[0] != 0) platform = f.values164[0];
    op.i32(platform);
    f.platformFontValue = platform;
    if (v == kV1000B) {
        uint32_t last = uint32_t(f.lastValue);
        op.run32(last);
        f.lastValue = int32_t(last);
    } else {
        op.i32(f.lastValue);
    }
    op.i32(f.outputPrecision);
    op.i32(f.clipPrecision);
    op.i32(f.quality);
    op.i32(f.charSet);
    for (int i = 0; i < 4; ++i) op.i32(f.values164[i]);
    if (v >= kV100) {
        // The selector is written as it stands only for a substituted font; others get the
        // constant for the running code page. When reading, this is just a starting value that i32
        // overwrites.
        int32_t language =
            (f.fontFlags & kTxFontPlatformValueSubstituted) != 0 ? f.languageSelector : kTxLanguageThisCodePage;
        op.i32(language);
        f.languageSelector = language;
        op.s16(f.value134);
    }
}

// Grows by version: older files stop at one of the two early returns, and the fields after it stay
// as the caller set them. The handles of the data blocks are not visited, since their contents
// follow separately.
template <class Op, class I>
void InfoFields(Op& op, I& info, uint32_t v) {
    op.u32(info.flags);
    op.s16(info.value8);
    op.i32(info.extraLength);
    op.i32(info.verticalGap);
    op.i32(info.horizontalGap);
    for (int r = 0; r < 2; ++r) {
        op.i32(info.rects[r].top);
        op.i32(info.rects[r].left);
        op.i32(info.rects[r].bottom);
        op.i32(info.rects[r].right);
    }
    op.s16(info.drawnPageCount);
    op.i32(info.value324);
    for (int i = 0; i < 8; ++i) op.i32(info.values292[i]);
    op.i32(info.lineCharLimit);
    op.s16(info.orphanLimit);
    op.s16(info.widowLimit);
    if (v < kV10010) return;
    op.i32(info.value4);
    op.s16(info.areaInset);
    op.s16(info.caretWidthLessOne);
    op.i32(info.rects[2].top);
    op.i32(info.rects[2].left);
    op.i32(info.rects[2].bottom);
    op.i32(info.rects[2].right);
    for (int i = 0; i < 3; ++i) op.s16(info.values84[i]);
    for (int i = 0; i < 2; ++i) {
        // These bytes travel as 16-bit numbers; reading keeps the low 8 bits.
        uint16_t b = info.bytes90[i];
        op.u16(b);
        info.bytes90[i] = uint8_t(b);
    }
    op.i32(info.values92[0]);
    op.i32(info.values92[1]);
    op.i32(info.values92[2]);
    for (int i = 0; i < 4; ++i) op.s16(info.values104[i]);
    op.i32(info.values112[0]);
    op.i32(info.values112[1]);
    for (int i = 0; i < 2; ++i) {
        uint16_t b = info.bytes120[i];
        op.u16(b);
        info.bytes120[i] = uint8_t(b);
    }
    op.s16(info.value122);
    op.i32(info.values124[0]);
    op.i32(info.values124[1]);
    for (int i = 0; i < 20; ++i) op.i32(info.pairs132[i]);
    if (v < kV10011) return;
    op.i32(info.value236);
    op.i32(info.value244);
    // Only the even elements, the lower halves of five 64-bit values, are stored; ReadDocInfo
    // makes the upper halves from their sign.
    for (int i = 0; i < 5; ++i) op.u32(info.values248[2 * i]);
    op.i32(info.value288);
}


// A count read from a file: never more records than the bytes that remain
// could hold.
void CheckCount(TxDocRef document, const TxPacker* p, int32_t count, int32_t key) {
    if (count < 0 || count > p->room) TxRaiseFailure(TxGetDocumentMemory(document), kTxFileBadFormat, key);
}

}  // namespace

// The index of the current style goes ahead of the records, and ReadStyles takes it off first.
// *value is the number of records really written, without the skipped ones, while *size is the
// size of the whole list in memory.
void WriteStyles(TxPacker* p, TxDocRef document, const TxDocumentRecord& d, int32_t* value, int32_t* size) {
    TxPackNumber(p, kTxPack16, uint16_t(d.currentStyle));
    PackOp op{p};
    int32_t written = 0;
    // Each s is a copy, so what the save proc and the line replacing embedRef change goes to the
    // file and not into the document's own list.
    for (TxStyleInfo s : ListOf<TxStyleInfo>(d.styleList)) {
        if (s.styleFlags & kTxStyleNotSaved) continue;
        TxLookupProc<TxStyleProcTraits<kTxStyleProcSave>::Proc>(s.procs[kTxStyleProcSave])(document, &s);
        // A memory handle means nothing in another session: the object's
        // file identifier links the style to its object item instead.
        s.embedRef = TxEmbedFileIdentifier(document, s.embedRef);
        StyleFields(op, s, kTxFormatVersion);
        ++written;
    }
    *value = written;
    *size = TxGetBlockByteSize(d.styleList);
}

// Each record is written as fields, tab count, tabs and tail, the order ReadPars expects.
void WritePars(TxPacker* p, const TxDocumentRecord& d, int32_t* value, int32_t* size) {
    PackOp op{p};
    int32_t written = 0;
    for (const TxParInfo& r : ListOf<TxParInfo>(d.parList)) {
        if (r.parFlags & kTxParNotSaved) continue;
        ParFields(op, r, kTxFormatVersion, 0);
        // The clamped count is what goes into the file, so it agrees with the tabs that follow and
        // the loop stays inside the array: a count of -1 writes 0 and no tabs.
        const int32_t tabs = std::clamp<int32_t>(r.tabCount, 0, kTxMaxTabs);
        TxPackNumber(p, kTxPack16, tabs);
        for (int32_t t = 0; t < tabs; ++t) {
            TxPackNumber(p, kTxPack32, r.tabs[t].kind);
            TxPackNumber(p, kTxPack32, r.tabs[t].position);
            TxPackNumber(p, kTxPack32, r.tabs[t].leader);
            TxPackNumber(p, kTxPack32, r.tabs[t].fourth);
        }
        ParTail(op, r, kTxFormatVersion);
        ++written;
    }
    *value = written;
    *size = TxGetBlockByteSize(d.parList);
}

void WriteFonts(TxPacker* p, const TxDocumentRecord& d, int32_t* value, int32_t* size) {
    PackOp op{p};
    int32_t written = 0;
    for (TxFontInfo f : ListOf<TxFontInfo>(d.fontList)) {
        if (f.fontFlags & kTxFontNotSaved) continue;
        FontFields(op, f, kTxFormatVersion);
        ++written;
    }
    *value = written;
    *size = TxGetBlockByteSize(d.fontList);
}

void WriteDocInfo(TxPacker* p, const TxDocInfo& info) {
    PackOp op{p};
    // InfoFields assigns its byte fields back even when packing, so it works on a copy and the
    // caller's record can stay const.
    TxDocInfo copy = info;
    InfoFields(op, copy, kTxFormatVersion);
    // The seven data blocks, each as one run of its contents.
    for (uint32_t block : {info.dataBlocks[0], info.dataBlocks[1], info.dataBlocks[2], info.dataBlocks[3],
                           info.dataBlocks[4], info.dataBlocks[5], info.dataBlock240}) {
        if (block == 0 || !TxIsValidBlock(block) || TxGetBlockByteSize(block) == 0) continue;
        TxBlockLock lock(block);
        TxPackBytes(p, lock.Data(), TxGetBlockByteSize(block));
    }
}

// Records are gathered in a vector and stored in one go at the end, so an error raised while
// unpacking leaves the document's style list as it was. Data that ends before count records were
// read is accepted as long as there is at least one.
void ReadStyles(TxPacker* p, TxDocRef document, uint32_t version, int32_t count) {
    TxGlobals* globals = TxGetGlobals(document);
    uint16_t current = uint16_t(TxUnpackNumber(p));
    CheckCount(document, p, count, kTxKeyStyles);
    // A file marked 0x1000F whose records are as long as those of 0x1000E
    // was written by that version.
    CountOp sizeOf;
    // Only its field types matter: the counting visitor does not look at the values.
    TxStyleInfo probe{};
    StyleFields(sizeOf, probe, version);
    if (version == kV1000F && count > 0) {
        CountOp older;
        StyleFields(older, probe, kV1000E);
        // The two layouts differ by one 32-bit field, value176[0], so 10 records are 40 bytes
        // shorter in the older form. On a match both the version and the record size must change
        // together, since the loop below uses both.
        if (TxGetUnpackedSize(p) == count * older.total) {
            version = kV1000E;
            sizeOf = older;
        }
    }
    std::vector<TxStyleInfo> records;
    UnpackOp op{p};
    for (int32_t i = 0; i < count && !TxAtPackEnd(p); ++i) {
        TxStyleInfo s{};
        // The procs are not in the file; they come from the default style of the running engine,
        // because addresses from another session would mean nothing.
        std::memcpy(s.procs, globals->defaultStyle.procs, sizeof s.procs);
        // The limit and the running size are set afresh for each record, so one record's bytes do
        // not count against the next.
        p->sizeLimit = sizeOf.total;
        p->unpackedSize = 0;
        StyleFields(op, s, version);
        records.push_back(s);
    }
    // The limit belongs to the style records only and is taken off the packer again.
    p->sizeLimit = 0;
    if (records.empty()) TxRaiseFailure(TxGetDocumentMemory(document), kTxFileBadFormat, kTxKeyStyles);
    TxDocLock d(document);
    d->currentStyle = int16_t(current);
    // Marks that embedRef in these styles holds file identifiers, as WriteStyles put them there,
    // and not memory handles.
    d->embedIdsFromFile = 1;
    StoreList(d->styleList, records);
}

void ReadPars(TxPacker* p, TxDocRef document, uint32_t version, int32_t count) {
    TxGlobals* globals = TxGetGlobals(document);
    CheckCount(document, p, count, kTxKeyPars);
    std::vector<TxParInfo> records;
    UnpackOp op{p};
    for (int32_t i = 0; i < count && !TxAtPackEnd(p); ++i) {
        TxParInfo r{};
        std::memcpy(r.procs, globals->defaultPar.procs, sizeof r.procs);
        ParFields(op, r, version, 0);
        // Taken as unsigned, so a stored -1 means 65535 tabs; the loop still stops at the end of
        // the packed data.
        const int32_t tabs = uint16_t(TxUnpackNumber(p));
        for (int32_t t = 0; t < tabs && !TxAtPackEnd(p); ++t) {
            TxTab tab{};
            tab.kind = TxUnpackNumber(p);
            tab.position = TxUnpackNumber(p);
            tab.leader = TxUnpackNumber(p);
            tab.fourth = TxUnpackNumber(p);
            if (t < kTxMaxTabs) r.tabs[t] = tab;  // further tabs are read and dropped
        }
        // Cut to the tabs kept in the record, so later code that walks tabCount stays inside the
        // array.
        r.tabCount = int16_t(std::min(tabs, kTxMaxTabs));
        // Comes only after the surplus tabs were consumed too; otherwise their numbers would be
        // taken for the tail fields.
        ParTail(op, r, version);
        records.push_back(r);
    }
    if (records.empty()) TxRaiseFailure(TxGetDocumentMemory(document), kTxFileBadFormat, kTxKeyPars);
    StoreList(TxDocLock(document)->parList, records);
}

void ReadFonts(TxPacker* p, TxDocRef document, uint32_t version, int32_t count) {
    CheckCount(document, p, count, kTxKeyFonts);
    std::vector<TxFontInfo> records;
    // How names were stored depends on the document's text form, so the document's attributes must
    // be in place before its fonts are read.
    UnpackOp op{p, TxFileRead::NameFormOf(document)};
    for (int32_t i = 0; i < count && !TxAtPackEnd(p); ++i) {
        TxFontInfo f{};
        FontFields(op, f, version);
        // Names are a length byte and at most 63 characters.
        f.faceName[0] = std::min<uint8_t>(f.faceName[0], kTxFontNameBytes - 1);
        f.altName[0] = std::min<uint8_t>(f.altName[0], kTxFontNameBytes - 1);
        // Files below kV100 carry neither field, so the selector is set to the constant FontFields
        // writes for fonts that are not substituted. This must come before the next test, which
        // looks at the selector.
        if (version < kV100) {
            f.languageSelector = kTxLanguageThisCodePage;
            f.value134 = 0;
            f.fontFlags &= uint16_t(~kTxFontKeptFlag02);
        }
        // In files up to kV10011 a selector without character set bits means that only the low
        // byte of the platform value counts: 0x1234 becomes 0x34.
        if (version <= kV10011 && (f.languageSelector & kTxCharacterSetBits) == 0) f.platformFontValue &= 0xFF;
        records.push_back(f);
    }
    if (records.empty()) TxRaiseFailure(TxGetDocumentMemory(document), kTxFileBadFormat, kTxKeyFonts);
    StoreList(TxDocLock(document)->fontList, records);
}

// Builds the new information beside the old and puts it into the document last, so a failure while
// unpacking leaves the document with its former record and blocks.
void ReadDocInfo(TxPacker* p, TxDocRef document, uint32_t version) {
    TxMemoryGlobals* memory = TxGetDocumentMemory(document);
    TxDocInfo info{};
    uint32_t id;
    TxDocInfo old;
    {
        TxDocLock d(document);
        old = d->info;
        id = d->blockId;
    }
    UnpackOp op{p};
    InfoFields(op, info, version);
    // The upper half repeats the sign bit of the lower: 0xFFFFFFFE gets 0xFFFFFFFF and stays -2,
    // while 5 gets 0.
    for (int i = 0; i < 5; ++i)  // the 64-bit values, sign-extended
        info.values248[2 * i + 1] = (info.values248[2 * i] & 0x80000000u) ? 0xFFFFFFFFu : 0;
    uint32_t* blocks[7] = {&info.dataBlocks[0], &info.dataBlocks[1], &info.dataBlocks[2], &info.dataBlocks[3],
                           &info.dataBlocks[4], &info.dataBlocks[5], &info.dataBlock240};
    for (uint32_t* block : blocks) {
        int32_t length = 0;
        TxPeekBytes(p, &length);
        // A length of zero ends the list, and the remaining handles stay 0, meaning no block.
        if (length == 0) break;
        // The owner holds the new block until its contents are unpacked; only then does the handle
        // pass to info.
        TxBlockOwner owner(TxNewBlockWithId(memory, 1, 0, 16, id));
        TxUnpackBlock(p, owner.Get());
        *block = owner.Release();
    }
    // The old blocks go only after the new ones were read, and just before the record that names
    // them is replaced.
    for (uint32_t block : {old.dataBlocks[0], old.dataBlocks[1], old.dataBlocks[2], old.dataBlocks[3],
                           old.dataBlocks[4], old.dataBlocks[5], old.dataBlock240})
        if (block != 0 && TxIsValidBlock(block)) TxDisposeBlock(block);
    TxDocLock(document)->info = info;
}

}  // namespace TxFileItems
