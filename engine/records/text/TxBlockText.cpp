/*
 * Moves a text block's characters between their stored form and the one-byte form kept in memory.
 * Loading reads a block through the registered procedure, attaches the bytes to the block record,
 * decodes them in place and then applies the document's high-character table. Saving goes the
 * other way, into a new block. Both directions cut the block into style runs, so that each run is
 * converted by its own style's procedure, while the default style's encoder, called without
 * output, decides whether text is already in stored form. Decoding finds its text through the
 * block record, so the text has to be attached there first.
 */
#include "TxBlockText.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "QMCodePage.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxFailure.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxTextBlock.h"

namespace {

constexpr int32_t kTextGrowQuantum = 32;
constexpr int32_t kTextPurgeLevel = 32;
constexpr int32_t kHighCharCount = 128;
// The stored form's byte-order mark, little-endian, as the encoder writes it.
constexpr uint8_t kByteOrderMark[2] = {0xFF, 0xFE};
constexpr uint8_t kUnmappedChar = '?';

using EncodeProc = TxStyleProcTraits<kTxStyleProcEncode>::Proc;
using DecodeProc = TxStyleProcTraits<kTxStyleProcDecode>::Proc;

// Answers whether a byte-order mark opens the text. *swapped is written only when one is found, so
// callers set it to false beforehand.
bool StartsWithMark(const uint8_t* text, int32_t count, bool* swapped) {
    if (count < 2) return false;
    if (text[0] == 0xFF && text[1] == 0xFE) {
        *swapped = false;
        return true;
    }
    if (text[0] == 0xFE && text[1] == 0xFF) {
        *swapped = true;
        return true;
    }
    return false;
}

// A style's conversion procedure; a record whose slot was never filled
// converts with the default.
template <class Proc, int Slot>
Proc StyleProc(const TxStyleInfo& style, Proc fallback) {
    Proc proc = TxLookupProc<Proc>(style.procs[Slot]);
    return proc != nullptr ? proc : fallback;
}

// Serves as the test for stored form: a mark belongs to the block as a whole, so the default style
// is asked rather than the style of some run.
EncodeProc DefaultStyleEncoder(TxDocRef document) {
    return StyleProc<EncodeProc, kTxStyleProcEncode>(TxGetGlobals(document)->defaultStyle, &TxDefaultEncodeTextProc);
}

// The style runs that overlap a block, as (first, end) offsets relative to
// the block start, each with its style record.
struct RunPart {
    int32_t first;
    int32_t end;
    TxStyleInfo style;
};

std::vector<RunPart> RunParts(TxDocRef document, int32_t blockStart, int32_t blockEnd) {
    std::vector<TxStyleRun> runs = TxGetRuns(document, TxRunKind::Style);
    std::vector<RunPart> parts;
    // The last run is a terminator that only supplies an end, so the loop stops one short. With
    // runs at 0, 10 and a terminator at 25, a block from 5 to 20 gives the parts 0 to 5 and 5 to
    // 15.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        int32_t first = std::max<int32_t>(runs[i].offset, blockStart);
        int32_t end = std::min<int32_t>(runs[i + 1].offset, blockEnd);
        if (first < end) parts.push_back({first - blockStart, end - blockStart, TxGetStyleRecord(document, runs[i].index)});
    }
    // Without an overlapping run the characters would drop out of the conversion, so the whole
    // stretch falls back to the default style.
    if (parts.empty() && blockEnd > blockStart) parts.push_back({0, blockEnd - blockStart, TxGetGlobals(document)->defaultStyle});
    return parts;
}

void ReplaceText(TxBlockRef text, const std::vector<uint8_t>& bytes) {
    // The count is set before the lock is taken, so the copy goes into a block that already has
    // its final size.
    TxSetBlockCount(text, int32_t(bytes.size()));
    if (!bytes.empty()) {
        TxBlockLock lock(text);
        std::memcpy(lock.Data(), bytes.data(), bytes.size());
    }
}

// Takes a failed load back. Clearing the reference in the record keeps it from naming a disposed
// block and lets a later request try the load again.
void DisposeLoadedText(TxDocRef document, int32_t blockIndex) {
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    TxUnlockCompletelyAndDisposeIfAny(block.text);
    block.text = 0;
    TxSetTextBlock(document, blockIndex, block);
}

}  // namespace

void TxSetTextLoadProc(TxDocRef document, TxIOProc proc, TxBlockRef reference) {
    TxProcId id = proc != nullptr ? TxRegisterProc(proc) : 0;
    TxDocLock d(document);
    d->textLoadProc = id;
    d->textLoadRef = reference;
    // The flag is set only when both the procedure and the store are given; the load procedure
    // tests it before anything else.
    d->textSource = (id != 0 && reference != 0) ? 1 : 0;
}

bool TxHasTextSource(TxDocRef document) { return TxDocLock(document)->textSource != 0; }

void TxSetHighCharMap(TxDocRef document, const uint8_t* table) {
    TxBlockRef old;
    TxMemoryGlobals* memory;
    uint32_t id;
    {
        TxDocLock d(document);
        old = d->highCharMap;
        memory = d->globals->memory;
        id = d->blockId;
    }
    TxBlockRef map = 0;
    if (table != nullptr) {
        map = TxNewBlockWithId(memory, 1, kHighCharCount, kHighCharCount, id);
        TxBlockLock lock(map);
        std::memcpy(lock.Data(), table, kHighCharCount);
    }
    // The new table is in the record before the old one is disposed, so the document never refers
    // to a disposed block.
    TxDocLock(document)->highCharMap = map;
    TxUnlockCompletelyAndDisposeIfAny(old);
}

void TxMapHighChars(const TxGlobals* globals, uint8_t* text, int32_t count, const uint8_t* table) {
    // A character with no counterpart becomes a printable replacement that
    // is no high character itself, so mapping text again changes nothing.
    (void)globals;
    constexpr uint8_t replacement = '?';
    for (int32_t i = 0; i < count; ++i) {
        if (text[i] < 0x80) continue;
        // Bytes below 0x80 were skipped, so the index stays within 0 to 127; byte 0x85 reads entry
        // 5.
        uint8_t mapped = table[text[i] - 0x80];
        text[i] = mapped != 0 ? mapped : replacement;
    }
}

int32_t TxDefaultLoadBlockProc(TxDocRef document, int32_t blockIndex) {
    TxProcId procId;
    TxBlockRef reference, map;
    TxMemoryGlobals* memory;
    uint32_t id;
    {
        // Read without a lock: every lookup of a block by offset asks, and
        // nearly every document keeps all its text in memory.
        const TxDocumentRecord& d = TxDocPeek(document);
        // Having no source is not an error: the block simply stays as it is.
        if (d.textSource == 0 || d.textLoadProc == 0 || d.textLoadRef == 0) return 0;
        procId = d.textLoadProc;
        reference = d.textLoadRef;
        map = d.highCharMap;
        memory = d.globals->memory;
        id = d.blockId;
    }
    if (blockIndex < 0 || blockIndex >= TxGetTextBlockCount(document)) return 0;
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    // Text already present is left alone, so asking for a loaded block again neither reads the
    // source nor converts twice.
    if (block.text != 0) return 0;
    if (block.end < block.start) TxRaiseFailure(memory, kTxErrTextLoad, blockIndex);
    bool extra = (block.stateFlags & kTxBlockExtraChar) != 0;
    // An extra character lies outside the block's range but is stored with it. A block from 100 to
    // 140 with one wants 41 characters, which is 84 bytes in 16-bit form.
    int32_t wanted = block.end - block.start + (extra ? 1 : 0);
    // A document that keeps 16-bit text stores a mark and one unit per
    // character.
    int32_t bytes = (TxGetAttributes2(document) & kTxAttr2SixteenBitText) ? 2 * wanted + 2 : wanted;

    TxBlockOwner text(TxNewBlockWithId(memory, 1, bytes, kTextGrowQuantum, id));
    int32_t position = block.sourcePosition;
    // Passed by address and compared with the request afterwards. Starting it at the full size
    // lets an empty block, for which the procedure is not called, pass that check.
    int32_t length = bytes;
    uint16_t result = 0;
    if (bytes > 0) {
        TxBlockLock lock(text.Get());
        result = TxLookupProc<TxIOProc>(procId)(lock.Data(), kTxIOTransfer, &position, &length, reference);
    }
    // A block never holds fewer characters than its range: a failed or
    // short read leaves the block unloaded and fails.
    if (result != 0 || length != bytes) TxRaiseFailure(memory, kTxErrTextLoad, blockIndex);
    TxSetPurgeLevel(text.Get(), kTextPurgeLevel, false);
    block.text = text.Release();
    // The record must hold the text before decoding, because TxDecodeBlockText looks it up by
    // block index.
    TxSetTextBlock(document, blockIndex, block);

    // A failure is caught here so that the attached text can be removed before the failure is
    // raised again.
    int32_t code = TxCatchFailure(memory, [&] { TxDecodeBlockText(document, blockIndex); });
    // Decoding rewrites the same block, so this reference still answers the new count. Sixteen-bit
    // text that was not recognised as stored form keeps its 2 * wanted + 2 bytes and fails here.
    if (code == 0 && TxGetBlockCount(block.text) != wanted) code = kTxErrTextLoad;
    if (code != 0) {
        DisposeLoadedText(document, blockIndex);
        TxRaiseFailure(memory, code, blockIndex);
    }
    // Mapping comes after decoding, when each character is one byte and the count is known to be
    // exactly the wanted one.
    if (block.textForm != kTxTextFormMemory && !extra && map != 0) {
        TxBlockLock table(map);
        TxBlockLock lock(block.text);
        TxMapHighChars(TxGetGlobals(document), lock.As<uint8_t>(), wanted, table.As<uint8_t>());
    }
    return 0;
}

TxBlockRef TxEncodeBlockText(TxDocRef document, int32_t blockIndex) {
    // The text may still be absent after this call; the result is then a mark alone.
    TxCallHook<kTxHookLoadBlock>(document, blockIndex);
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    TxMemoryGlobals* memory;
    uint32_t id;
    {
        TxDocLock d(document);
        memory = d->globals->memory;
        id = d->blockId;
    }
    std::vector<uint8_t> chars;
    if (block.text != 0) {
        TxBlockLock lock(block.text);
        // Limiting the count to the block's range leaves an extra character out of the stored
        // form.
        int32_t count = std::min(block.end - block.start, TxGetBlockCount(block.text));
        chars.assign(lock.As<uint8_t>(), lock.As<uint8_t>() + std::max(count, 0));
    }
    std::vector<uint8_t> stored;
    if (!chars.empty() && DefaultStyleEncoder(document)(chars.data(), int32_t(chars.size()), nullptr) != 0) {
        stored = chars;
    } else {
        stored.assign(kByteOrderMark, kByteOrderMark + 2);
        for (const RunPart& part : RunParts(document, block.start, block.start + int32_t(chars.size()))) {
            int32_t count = part.end - part.first;
            // A character takes at most two bytes in the stored form.
            std::vector<uint8_t> out(size_t(count) * 2);
            int32_t written = StyleProc<EncodeProc, kTxStyleProcEncode>(part.style, &TxDefaultEncodeTextProc)(
                chars.data() + part.first, count, out.data());
            // The procedure may be a style's own, so its answer is held to the buffer size before
            // it is used as a length.
            written = std::clamp<int32_t>(written, 0, int32_t(out.size()));
            stored.insert(stored.end(), out.begin(), out.begin() + written);
        }
    }
    TxBlockRef result = TxNewBlockWithId(memory, 1, int32_t(stored.size()), kTextGrowQuantum, id);
    if (!stored.empty()) {
        TxBlockLock lock(result);
        std::memcpy(lock.Data(), stored.data(), stored.size());
    }
    return result;
}

void TxDecodeBlockText(TxDocRef document, int32_t blockIndex) {
    if (!(TxGetAttributes2(document) & kTxAttr2SixteenBitText)) return;
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    if (block.text == 0) return;
    std::vector<uint8_t> stored;
    {
        TxBlockLock lock(block.text);
        stored.assign(lock.As<uint8_t>(), lock.As<uint8_t>() + TxGetBlockCount(block.text));
    }
    // Without output the encoder only reports whether this is stored form; 0 leaves the text
    // untouched.
    if (stored.empty() || DefaultStyleEncoder(document)(stored.data(), int32_t(stored.size()), nullptr) == 0) return;
    // Bring the units into the encoder's byte order and drop the mark, so
    // each run's procedure sees plain units of its own characters.
    bool swapped = false;
    if (StartsWithMark(stored.data(), int32_t(stored.size()), &swapped)) {
        // With the mark gone, character n of the block starts at byte 2 * n, which the run offsets
        // below depend on.
        stored.erase(stored.begin(), stored.begin() + 2);
        if (swapped)
            for (size_t i = 0; i + 1 < stored.size(); i += 2) std::swap(stored[i], stored[i + 1]);
    }
    int32_t units = int32_t(stored.size() / 2);
    std::vector<uint8_t> chars;
    std::vector<RunPart> parts = RunParts(document, block.start, block.start + units);
    for (size_t k = 0; k < parts.size(); ++k) {
        const RunPart& part = parts[k];
        // The last run takes whatever the stored text holds past it.
        int32_t bytes = (k + 1 == parts.size() ? int32_t(stored.size()) - 2 * part.first : 2 * (part.end - part.first));
        std::vector<uint8_t> out(static_cast<size_t>(bytes));
        int32_t written = StyleProc<DecodeProc, kTxStyleProcDecode>(part.style, &TxDefaultDecodeTextProc)(
            stored.data() + 2 * part.first, bytes, out.data());
        written = std::clamp<int32_t>(written, 0, bytes);
        chars.insert(chars.end(), out.begin(), out.begin() + written);
    }
    // The result goes back into the same block, so the record needs no update and callers'
    // references stay valid.
    ReplaceText(block.text, chars);
}

int32_t TxDefaultEncodeTextProc(const uint8_t* text, int32_t count, uint8_t* out) {
    if (out == nullptr) {
        bool swapped = false;
        // An odd byte count cannot be whole units, so it is refused even with a mark. Six bytes
        // with a mark answer 3, the mark counted as a unit.
        return StartsWithMark(text, count, &swapped) && count % 2 == 0 ? count / 2 : 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        char32_t unit = QMCodePage::ToCodePoint(text[i]);
        // Low byte first, matching the mark the block encoder writes: unit 0x2022 is stored as 22
        // 20.
        out[2 * i] = uint8_t(unit & 0xFF);
        out[2 * i + 1] = uint8_t(unit >> 8);
    }
    return 2 * count;
}

int32_t TxDefaultDecodeTextProc(const uint8_t* text, int32_t count, uint8_t* out) {
    bool swapped = false;
    int32_t i = StartsWithMark(text, count, &swapped) ? 2 : 0;
    int32_t written = 0;
    // A last odd byte is ignored. The bytes FE FF 00 41 set swapped, start at index 2 and give the
    // single unit 0x0041.
    for (; i + 1 < count; i += 2) {
        uint32_t unit = swapped ? (uint32_t(text[i]) << 8) | text[i + 1] : text[i] | (uint32_t(text[i + 1]) << 8);
        int byte = QMCodePage::FromCodePoint(char32_t(unit));
        out[written++] = byte < 0 ? kUnmappedChar : uint8_t(byte);
    }
    return written;
}
