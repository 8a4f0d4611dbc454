/*
 * Keeps a document's clickable source links and named target links: makes, finds, restyles, shifts
 * and removes them, and calls their procedures. Both kinds share the same helpers, where a
 * `sources` flag picks the list. An operation copies the whole list into a vector, works on that
 * copy and, when it changes records, writes the vector back before it invalidates text or calls a
 * procedure. The last record is the end marker, so searches stop one short of it. A record owns
 * its name block, which has to be released once, when the link goes or is renamed.
 */
#include "TxLinks.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxDocumentRecord_p.h"
#include "TxGlobals.h"
#include "TxInvalidate.h"
#include "TxMemory.h"
#include "TxNamedStyles.h"
#include "TxProcTable.h"
#include "TxRecords.h"

namespace {

using Links = std::vector<TxLinkRecord>;

// The document is locked only while the reference is read; callers then work on the list block
// without holding that lock.
TxBlockRef ListOf(TxDocRef document, bool sources) {
    TxDocLock d(document);
    return sources ? d->linkSources : d->linkTargets;
}

Links Read(TxBlockRef list) {
    // The result is a snapshot with the end marker as its last element; changes reach the list
    // only through Write.
    Links links(size_t(TxGetBlockCount(list)));
    for (size_t i = 0; i < links.size(); ++i) TxGetElement(list, int32_t(i), &links[i]);
    return links;
}

void Write(TxBlockRef list, const Links& links) {
    // The count is set before the lock is taken, so the locked pointer refers to a block that
    // already has room for all the records.
    TxSetBlockCount(list, int32_t(links.size()));
    TxBlockLock lock(list);
    std::copy(links.begin(), links.end(), lock.As<TxLinkRecord>());
}

// The index of the link holding the offset (or with `any` the first that
// ends after it), never the end marker; -1 when none.
int32_t Find(const Links& links, int32_t offset, bool any) {
    // Relies on the list order: the first link that ends after the offset is the only candidate.
    // With links [0,5) and [10,15), offset 12 gives 1, while offset 7 gives 1 with `any` and -1
    // without. Ends are exclusive, so offset 5 is no longer inside the first link.
    for (size_t i = 0; i + 1 < links.size(); ++i) {
        if (links[i].end <= offset) continue;
        return (any || links[i].start <= offset) ? int32_t(i) : -1;
    }
    return -1;
}

// The record stores a procedure id, not a pointer, so it is looked up at the time of the call and
// callers test the result for null.
TxLinkProc ProcOf(const TxLinkRecord& link) { return TxLookupProc<TxLinkProc>(link.proc); }

// Erases the old name before it reads the new one, so `name` must not point into this record or
// its name block. The nameBlock field must be 0 or a block the record owns, because it is disposed
// here. A null name leaves the link unnamed.
void SetName(TxDocRef document, TxLinkRecord& link, const char* name) {
    std::memset(link.name, 0, sizeof link.name);
    if (link.nameBlock != 0) TxDisposeBlockIfAny(link.nameBlock);
    link.nameBlock = 0;
    if (name == nullptr) return;
    // With the terminator counted, 63 characters still fit inline and 64 go to a block.
    size_t length = std::strlen(name);
    // A name that does not fit the inline field with its terminator lives
    // in a block of its own.
    if (length >= size_t(kTxLinkInlineName)) link.nameBlock = TxNewStringBlock(TxGetGlobals(document), name);
    else std::memcpy(link.name, name, length);
}

// Clearing the reference keeps a later SetName or ForgetName on the same record from disposing the
// block twice.
void ForgetName(TxLinkRecord& link) {
    if (link.nameBlock != 0) TxDisposeBlockIfAny(link.nameBlock);
    link.nameBlock = 0;
}

// Adds a new named style on each call, so links made with style ids of 0 do not share their
// styles. The procedures are copied from the default style because the record starts out zeroed.
// The result is 0 when the document has no style id left.
int16_t LinkStyle(TxDocRef document, TxColor text, TxColor back) {
    TxStyleInfo style{};
    std::memcpy(style.procs, TxGetGlobals(document)->defaultStyle.procs, sizeof style.procs);
    style.attributes[kTxAttrUnderline] = 1;
    style.textColor = text;
    style.backColor = back;
    return int16_t(TxAddNamedStyle(document, style, nullptr));
}

bool AddLink(TxDocRef document, bool sources, const TxRange* range, const char* name, TxLinkRecord link,
             int32_t drawMode) {
    TxRange r = range ? *range : TxGetSelectionRange(document);
    // Reversed ranges are turned round first and then cut to the text: in a text of 100 characters
    // {120, 90} becomes [90,100). The end is clamped against the new start, so it cannot fall
    // before it.
    if (r.start > r.end) std::swap(r.start, r.end);
    int32_t length = TxGetTextLength(document);
    r.start = std::clamp(r.start, 0, length);
    r.end = std::clamp(r.end, r.start, length);
    link.start = r.start;
    link.end = r.end;
    // The record came in by value and may be a copy of an older one. Its reference is dropped
    // without disposing, so the caller must already have released any block it named.
    link.nameBlock = 0;
    SetName(document, link, name);
    TxBlockRef list = ListOf(document, sources);
    Links links = Read(list);
    // Finds the first link that ends after the new start and inserts before it. With [0,5),
    // [10,15) and the marker, a link [6,8) goes to index 1. The search stops at the marker, so the
    // marker stays last.
    size_t at = 0;
    while (at + 1 < links.size() && links[at].end <= r.start) ++at;
    links.insert(links.begin() + ptrdiff_t(at), link);
    Write(list, links);
    // The text shows the link's style now: measured, laid out and drawn again.
    TxInvalidateText(document, r.start, r.end);
    TxRedrawText(document, r.start, -1, drawMode);
    return true;
}

bool Change(TxDocRef document, bool sources, int32_t offset, const TxRange* range, const char* name, TxLinkProc proc,
            const int16_t* styles, int styleCount, int32_t drawMode) {
    // Changes a link by taking it out and adding it again, since a new range can give it another
    // place in the sorted list.
    TxBlockRef list = ListOf(document, sources);
    Links links = Read(list);
    int32_t index = Find(links, offset, false);
    if (index < 0) return false;
    TxLinkRecord link = links[size_t(index)];
    links.erase(links.begin() + index);
    Write(list, links);
    // The text the link covered loses its style; AddLink marks the new one.
    TxInvalidateText(document, link.start, link.end);
    // The old name is copied out before ForgetName disposes its block; it is the name passed on
    // when the caller gives none.
    std::string oldName = TxLinkName(link);
    if (name == nullptr) name = oldName.c_str();
    ForgetName(link);
    if (proc != nullptr) link.proc = TxRegisterProc(proc);
    for (int i = 0; i < styleCount; ++i)
        if (styles[i] != 0) link.styles[i] = styles[i];
    // A source always takes on its new first style. A target does so only if it is showing a style
    // now, so changing a hidden target does not make it visible.
    if (styles[0] != 0 && (sources || link.currentStyle != 0)) link.currentStyle = styles[0];
    TxRange where = range ? *range : TxRange{link.start, link.end};
    return AddLink(document, sources, &where, name, link, drawMode);
}

bool Remove(TxDocRef document, bool sources, int32_t offset) {
    TxBlockRef list = ListOf(document, sources);
    Links links = Read(list);
    int32_t index = Find(links, offset, false);
    if (index < 0) return false;
    // Copied before the erase, because the range is still needed afterwards to invalidate the
    // text.
    const TxLinkRecord gone = links[size_t(index)];
    ForgetName(links[size_t(index)]);
    links.erase(links.begin() + index);
    Write(list, links);
    TxInvalidateText(document, gone.start, gone.end);
    return true;
}

// With both flags set, "chap" matches a link named "Chapter 2"; without the prefix flag the
// lengths must be equal. An empty name with the prefix flag matches any link.
bool NameMatches(const std::string& linkName, const char* name, uint32_t match) {
    const bool prefix = (match & kTxNamePrefix) != 0;
    const bool ignoreCase = (match & kTxNameIgnoreCase) != 0;
    size_t length = std::strlen(name);
    if (prefix ? linkName.size() < length : linkName.size() != length) return false;
    for (size_t i = 0; i < length; ++i) {
        unsigned char a = uint8_t(linkName[i]), b = uint8_t(name[i]);
        // Only the ASCII letters fold; every other byte must match exactly.
        auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? uint8_t(c + 32) : c; };
        if (ignoreCase ? fold(a) != fold(b) : a != b) return false;
    }
    return true;
}

int32_t FindByName(TxDocRef document, bool sources, int32_t from, int32_t* end, const char* name, uint32_t match) {
    Links links = Read(ListOf(document, sources));
    for (size_t i = 0; i + 1 < links.size(); ++i) {
        // A link that begins before `from` is passed over even if it reaches beyond it. To
        // continue a search, pass a value above the start last returned.
        if (links[i].start < from || !NameMatches(TxLinkName(links[i]), name, match)) continue;
        // Written only on a match; after a result of -1 the caller's variable is unchanged.
        if (end) *end = links[i].end;
        return links[i].start;
    }
    return -1;
}

void SetStyles(TxDocRef document, bool sources, int32_t offset, int32_t which, int32_t drawMode) {
    if (which < 0 || which > 2) return;
    TxBlockRef list = ListOf(document, sources);
    Links links = Read(list);
    std::vector<TxRange> changed;
    // Links already in the chosen style are skipped, so their text is neither measured nor drawn
    // again.
    auto choose = [&](TxLinkRecord& link) {
        if (link.currentStyle == link.styles[which]) return;
        link.currentStyle = link.styles[which];
        changed.push_back({link.start, link.end});
    };
    if (offset == -1) {
        for (size_t i = 0; i + 1 < links.size(); ++i) choose(links[i]);
    } else {
        int32_t index = Find(links, offset, false);
        if (index < 0) return;
        choose(links[size_t(index)]);
    }
    Write(list, links);
    // The text of every link that changed its style is measured, laid out
    // and drawn again.
    for (const TxRange& r : changed) TxInvalidateText(document, r.start, r.end);
    // A loop of its own, so that all the changed ranges are invalidated before the first redraw
    // runs.
    for (const TxRange& r : changed) TxRedrawText(document, r.start, -1, drawMode);
}

bool GetName(TxDocRef document, bool sources, int32_t offset, char* buffer, int32_t size) {
    Links links = Read(ListOf(document, sources));
    int32_t index = Find(links, offset, false);
    if (index < 0) return false;
    // The result only says whether a link holds the offset, so a null buffer serves as a plain
    // test. One byte is kept for the terminator: "Chapter" with size 5 gives "Chap".
    if (buffer != nullptr && size > 0) {
        std::string name = TxLinkName(links[size_t(index)]);
        size_t n = std::min(name.size(), size_t(size - 1));
        std::memcpy(buffer, name.data(), n);
        buffer[n] = '\0';
    }
    return true;
}

}  // namespace

// Returns a copy that stays valid after the block is unlocked or disposed. Both reads are bounded
// by the size of their storage, so neither depends on finding a terminator.
std::string TxLinkName(const TxLinkRecord& link) {
    if (link.nameBlock != 0) {
        TxBlockLock lock(link.nameBlock);
        const char* text = lock.As<char>();
        return std::string(text, strnlen(text, size_t(TxGetBlockByteSize(link.nameBlock))));
    }
    return std::string(link.name, strnlen(link.name, sizeof link.name));
}

bool TxNewLinkSource(TxDocRef document, const TxRange* range, const char* name, TxLinkProc proc, int16_t style0,
                     int16_t style1, int16_t style2, int32_t drawMode) {
    TxLinkRecord link{};
    link.proc = TxRegisterProc(proc ? proc : &TxDefaultLinkSourceProc);
    link.styles[0] = style0 ? style0 : LinkStyle(document, {0, 0, 0xE000, 0}, {});
    link.styles[1] = style1 ? style1 : LinkStyle(document, {0xE000, 0, 0, 0}, {});
    link.styles[2] = style2 ? style2 : LinkStyle(document, {0x80, 0x80, 0x80, 0}, {});
    // A new source shows its first style at once.
    link.currentStyle = link.styles[0];
    return AddLink(document, true, range, name, link, drawMode);
}

bool TxNewLinkTarget(TxDocRef document, const TxRange* range, const char* name, TxLinkProc proc, int16_t style0,
                     int32_t drawMode) {
    TxLinkRecord link{};
    link.proc = TxRegisterProc(proc ? proc : &TxDefaultLinkTargetProc);
    link.styles[0] = style0 ? style0 : LinkStyle(document, {}, {0xFFFF, 0xFFFF, 0, 0});
    // currentStyle is left at 0, so a new target is not highlighted until TxSetLinkTargetStyles
    // picks style 0. Its styles 1 and 2 are also 0, and choosing one of them takes the highlight
    // away again.
    return AddLink(document, false, range, name, link, drawMode);
}

bool TxChangeLinkSource(TxDocRef document, int32_t offset, const TxRange* range, const char* name, TxLinkProc proc,
                        int16_t style0, int16_t style1, int16_t style2, int32_t drawMode) {
    const int16_t styles[] = {style0, style1, style2};
    return Change(document, true, offset, range, name, proc, styles, 3, drawMode);
}

bool TxChangeLinkTarget(TxDocRef document, int32_t offset, const TxRange* range, const char* name, TxLinkProc proc,
                        int16_t style0, int32_t drawMode) {
    const int16_t styles[] = {style0};
    return Change(document, false, offset, range, name, proc, styles, 1, drawMode);
}

bool TxRemoveLinkSource(TxDocRef document, int32_t offset, int32_t) { return Remove(document, true, offset); }
bool TxRemoveLinkTarget(TxDocRef document, int32_t offset, int32_t) { return Remove(document, false, offset); }

void TxSetLinkProcs(TxDocRef document, TxLinkProc sourceProc, TxLinkProc targetProc) {
    for (bool sources : {true, false}) {
        TxBlockRef list = ListOf(document, sources);
        Links links = Read(list);
        // A null procedure means the default one for that kind, so the call replaces the
        // procedures of both lists even if only one is given.
        TxLinkProc proc = sources ? (sourceProc ? sourceProc : &TxDefaultLinkSourceProc)
                                  : (targetProc ? targetProc : &TxDefaultLinkTargetProc);
        for (size_t i = 0; i + 1 < links.size(); ++i) links[i].proc = TxRegisterProc(proc);
        Write(list, links);
    }
}

bool TxFindLinkSource(TxDocRef document, int32_t offset, TxLinkRecord* link, bool any) {
    Links links = Read(ListOf(document, true));
    int32_t index = Find(links, offset, any);
    // A link that starts at or past the end of the text does not count as found, whatever `any`
    // says.
    if (index < 0 || links[size_t(index)].start >= TxGetTextLength(document)) return false;
    // The copy refers to the same name block as the list's record, which still owns it; the caller
    // must not dispose it.
    if (link) *link = links[size_t(index)];
    return true;
}

bool TxFindLinkTarget(TxDocRef document, int32_t offset, TxLinkRecord* link, bool any) {
    Links links = Read(ListOf(document, false));
    int32_t index = Find(links, offset, any);
    if (index < 0 || links[size_t(index)].start >= TxGetTextLength(document)) return false;
    if (link) *link = links[size_t(index)];
    return true;
}

bool TxIsLinkSourceAt(TxDocRef document, int32_t offset) {
    // An offset of -1 stands for the start of the selection.
    if (offset == -1) offset = TxGetSelectionRange(document).start;
    return Find(Read(ListOf(document, true)), offset, false) >= 0;
}

bool TxIsLinkTargetAt(TxDocRef document, int32_t offset) {
    if (offset == -1) offset = TxGetSelectionRange(document).start;
    return Find(Read(ListOf(document, false)), offset, false) >= 0;
}

bool TxGetLinkSourceName(TxDocRef document, int32_t offset, char* buffer, int32_t size) {
    return GetName(document, true, offset, buffer, size);
}

bool TxGetLinkTargetName(TxDocRef document, int32_t offset, char* buffer, int32_t size) {
    return GetName(document, false, offset, buffer, size);
}

int32_t TxFindLinkSourceByName(TxDocRef document, int32_t from, int32_t* end, const char* name, uint32_t match) {
    return FindByName(document, true, from, end, name, match);
}

int32_t TxFindLinkTargetByName(TxDocRef document, int32_t from, int32_t* end, const char* name, uint32_t match) {
    return FindByName(document, false, from, end, name, match);
}

void TxSetLinkSourceStyles(TxDocRef document, int32_t offset, int32_t which, int32_t drawMode) {
    SetStyles(document, true, offset, which, drawMode);
}

void TxSetLinkTargetStyles(TxDocRef document, int32_t offset, int32_t which, int32_t drawMode) {
    SetStyles(document, false, offset, which, drawMode);
}

bool TxClickLinkSource(TxDocRef document, int32_t offset, int32_t verb) {
    TxLinkRecord link;
    if (!TxFindLinkSource(document, offset, &link, false)) return false;
    // The procedure gets a copy of the record and of the name, so it may change or remove the link
    // while it runs. What it writes into the record does not reach the list. The answer is true
    // even when no procedure is found.
    std::string name = TxLinkName(link);
    if (TxLinkProc proc = ProcOf(link)) proc(document, &link, verb, link.start, name.c_str());
    return true;
}

bool TxClickLinkTarget(TxDocRef document, int32_t offset, int32_t verb) {
    TxLinkRecord link;
    if (!TxFindLinkTarget(document, offset, &link, false)) return false;
    std::string name = TxLinkName(link);
    if (TxLinkProc proc = ProcOf(link)) proc(document, &link, verb, link.start, name.c_str());
    return true;
}

void TxDefaultLinkSourceProc(TxDocRef document, TxLinkRecord*, int32_t verb, int32_t linkStart, const char*) {
    if (verb != kTxLinkClick) return;
    // The click shows at once: every link back to its first style, the
    // clicked one in its second.
    SetStyles(document, true, -1, 0, kTxDrawBest);
    // Has to follow the reset above, which would otherwise put the clicked link back to its first
    // style too.
    SetStyles(document, true, linkStart, 1, kTxDrawBest);
}

void TxDefaultLinkTargetProc(TxDocRef, TxLinkRecord*, int32_t, int32_t, const char*) {}

// Takes the list itself, so each of the two lists needs its own call for an edit.
void TxShiftLinks(TxDocRef document, TxBlockRef list, int32_t offset, int32_t delta) {
    Links links = Read(list);
    if (delta > 0) {
        for (TxLinkRecord& link : links) {
            // Text inserted at either edge stays outside the link. For a link [10,20) and 3 new
            // characters, an insertion at 10 gives [13,23), at 15 gives [10,23), and at 20 changes
            // nothing.
            if (link.start >= offset) link.start += delta;
            if (link.end > offset) link.end += delta;
        }
        Write(list, links);
        return;
    }
    // A deletion of [offset, offset - delta): positions inside it collapse
    // onto its start, positions after it move back.
    int32_t end = offset - delta;
    auto moved = [&](int32_t at) { return at <= offset ? at : std::max(offset, at >= end ? at + delta : offset); };
    Links removed;
    for (size_t i = 0; i < links.size(); ++i) {
        links[i].start = moved(links[i].start);
        links[i].end = moved(links[i].end);
    }
    // The last record is the list's end marker and always stays.
    for (size_t i = links.size() - 1; i-- > 0;) {
        // The loop runs backwards, so an erase does not disturb the indexes still to come. Removed
        // links are therefore collected, and later told, from last to first.
        if (links[i].start < links[i].end) continue;
        removed.push_back(links[i]);
        links.erase(links.begin() + ptrdiff_t(i));
    }
    // Written before any procedure is called, so a procedure that looks at the list no longer
    // finds the removed links, and its own changes are not overwritten.
    Write(list, links);
    for (TxLinkRecord& link : removed) {
        std::string name = TxLinkName(link);
        if (TxLinkProc proc = ProcOf(link)) proc(document, &link, kTxLinkDeleted, link.start, name.c_str());
        // The block is released only after the procedure has run, since the record it received
        // still refers to it.
        ForgetName(link);
    }
}
