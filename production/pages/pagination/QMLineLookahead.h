#pragma once

// The lines around one page end of a laid-out script text: the last five
// lines of a page and the first five of the next, each with its element
// type, text offset, line flags and page. Entries are addressed from the
// oldest line written: after a fill, entry 4 is the bottom line of the page
// and entry 5 the top line of the next one. Element types are looked up only
// when a rule asks for one, and kept until the next reset.

#include <array>
#include <cstdint>
#include <vector>

#include "TxLineRecord.h"
#include "TxTypes.h"

class QMSPText;

class QMLineLookahead {
public:
    static constexpr int32_t kEntries = 10;
    static constexpr int32_t kLinesPerSide = 5;

    // Resets and remembers the script text whose elements it reads, and the
    // switch of its page rules, turned off while the look-ahead has the
    // next block laid out (that layout applies no rules of its own).
    void Begin(QMSPText* text, bool* rulesEnabled = nullptr);
    // Every entry empty: no type, offset -1, flags all ones, page -1.
    void Reset();
    // Reads the page end after text offset `after` (-1: from the block's
    // first line): the next line whose page is followed by another one. The
    // lines may run on into the block after (which is laid out first when
    // it must be), never further. Read from the block's first line, the
    // page end after the last lines of the block before comes first, when
    // the block starts on their page or the next. False when no next page
    // is found.
    bool Fill(TxDocRef document, int32_t blockIndex, int32_t after);
    // Whether the last fill failed on lines of the block not built yet
    // (TxUnbuiltFrom): built on, the same fill may succeed.
    bool MetUnbuiltLines() const { return fUnbuilt; }

    // The paginate-as type code of entry i's paragraph: 2 (General) for a
    // paragraph without an element or with the default one; 0 for no line.
    int32_t GetElementType(int32_t i);
    int32_t GetOffset(int32_t i) const { return At(i).offset; }
    int32_t GetFlags(int32_t i) const { return At(i).flags; }
    int32_t GetPage(int32_t i) const { return At(i).page; }
    int32_t GetCrossedBlock(int32_t i) const { return At(i).crossed; }
    // Whether entry i starts a paragraph; an empty entry counts as one.
    bool StartsParagraph(int32_t i) const {
        return At(i).flags == -1 || (At(i).flags & kTxPieceParagraphStart) != 0;
    }

    // Whether entry i holds no line.
    bool IsEmpty(int32_t i) const { return At(i).offset == -1; }
    // Entry i takes entry `from` of another look-ahead; a line that starts
    // at `offset` inside the paragraph of that entry, when one is given.
    void CopyEntry(int32_t i, const QMLineLookahead& other, int32_t from, int32_t offset = -1);
    // Entries 0 to count - 1 take the count lines of the block before the
    // line at text offset `offset`, as a fill after offset `after` reads
    // them: a line at or before `after` leaves its entry empty.
    void CopyLinesBefore(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t after, int32_t count);
    // Entries 0 to count - 1 take the built lines of the block from the one
    // holding text offset `offset` on (empty past them).
    void CopyLinesFrom(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t count);

    // Whether a line starts exactly at text offset `offset` of the block
    // and is the first line of its page.
    static bool IsPageStart(TxDocRef document, int32_t blockIndex, int32_t offset);

private:
    struct Entry {
        int32_t type = 0;
        int32_t offset = -1;
        int32_t flags = -1;
        int32_t page = -1;
        int32_t crossed = -1;
    };
    struct Cursor;

    Entry& At(int32_t i) { return fEntries[(fHead + i) % kEntries]; }
    const Entry& At(int32_t i) const { return fEntries[(fHead + i) % kEntries]; }
    void Push(const Cursor& cursor);
    void PushEmpty();
    // Pushes the last lines of block `blockIndex` - 1 when they stand on
    // page `page` or the one before, and answers their page; -1, pushing
    // nothing, where they stand elsewhere or are not all built.
    int32_t PushLinesBefore(TxDocRef document, int32_t blockIndex, int32_t page);
    bool MeetUnbuilt();  // notes the unbuilt lines; answers false
    bool Advance(Cursor& cursor, bool mayCross);
    void LayOutNextBlock(Cursor& cursor);

    std::array<Entry, kEntries> fEntries{};
    int32_t fHead = 0;
    bool fUnbuilt = false;
    QMSPText* fText = nullptr;         // not owned
    bool* fRulesEnabled = nullptr;     // not owned
};
