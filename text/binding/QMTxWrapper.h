#pragma once

// The program's hold on one engine document. A wrapper owns its document
// (unless it borrows somebody else's), saves it into the program's
// streams in the engine's file format and reads it back, copies itself
// through a memory stream, and answers the questions through which range
// specs resolve against the engine text. The engine's hooks find the
// wrapper through the document's owner field, which holds it for as long as
// the wrapper owns the document.
//
// Derived classes carry data of their own after the engine data through
// WriteExtra and ReadExtra, and bracket reading and writing with the
// Before and After operations.

#include <cstdint>
#include <optional>
#include <utility>

#include "QMRangeSpecAccessor.h"
#include "QMStreamObject.h"
#include "TxIOProc.h"
#include "TxTypes.h"

class QMIStream;
class QMOStream;
class QMTxText;

enum class QMTxWrap {
    kNewDocumentLike,  // a new, empty document sharing the given one's globals, device and areas
    kOwn,              // the given document itself, owned from now on
    kBorrow,           // the given document itself, left to its owner
};

class QMTxWrapper : public QMStreamObject, public QMRangeSpecAccessor {
public:
    // A new document of the program's engine, with no device or areas.
    QMTxWrapper();
    QMTxWrapper(TxDocRef document, QMTxWrap how);
    ~QMTxWrapper() override;
    QMTxWrapper(const QMTxWrapper&) = delete;
    QMTxWrapper& operator=(const QMTxWrapper&) = delete;

    // The engine items, the embedded objects' data and the end item, then
    // the extras. A failing engine write throws QMFileException with its
    // code; nothing of the extras is written then.
    void Write(QMOStream& out) const override;
    // The engine data, then the extras from just past the engine data's
    // end item. Damage anywhere throws (damaged engine data QMFileException
    // before BeforeRead runs; damaged extras whatever ReadExtra throws, after
    // the text is put back as it was and AfterRead ran) and leaves the
    // text and the stream's position as they were.
    void Read(QMIStream& in) override;
    // Reads as Read does into a text made for this read, which its caller
    // throws away when the read throws: nothing is checked first and
    // nothing kept to be put back (both are for a text that goes on after
    // a failed read, and cost more than the read). Damage throws what Read
    // throws; the text is then left part read.
    void ReadIntoNew(QMIStream& in);
    // Copies the other wrapper (its extras included) through a memory
    // stream; nothing when the other is this one.
    virtual void Assign(const QMTxWrapper& other);

    TxDocRef GetEngineDocument() const { return fDocument; }
    // The text object this wrapper is, if it is one: what the engine's
    // hooks find as their document's owner. A virtual call where a cast
    // across the text's classes costs hundreds of instructions a run drawn.
    virtual QMTxText* AsText() { return nullptr; }
    int32_t GetTextLength() const;
    bool IsBorrowed() const { return fBorrowed; }
    QMGenericRange<int> ResolveRange(const QMRangeSpec& spec) { return QMRangeSpecAccessor::ResolveRange(spec); }

    // The engine's I/O procedures over a program stream: the reference is a
    // block naming the stream. Transfers of a memory block take the block as
    // data (TxIOArgBlock).
    static uint16_t StreamWriteProc(void* data, uint16_t verb, int32_t* position, int32_t* length,
                                    TxBlockRef reference);
    static uint16_t StreamReadProc(void* data, uint16_t verb, int32_t* position, int32_t* length,
                                   TxBlockRef reference);

    // The accessor's answers, from the engine.
    QMGenericRange<int> GetParagraphRange(int32_t offset) override;
    QMGenericRange<int> GetWordRange(int32_t offset) override;
    QMGenericRange<int> GetLineRange(int32_t offset) override;
    QMGenericRange<int> GetPageRange(int32_t pageIndex) override;
    QMGenericRange<int> GetSelectionRange() override;
    QMGenericRange<int> GetDocumentRange() override;
    int32_t GetAnchorOffset(const QMTextPosition& position) override;
    int32_t OffsetAtPoint(const QMPoint& point) override;
    int32_t GetSelectionAnchor() override;
    QMGenericRange<int> GetVisibleRange() override;
    uint8_t GetCharAt(int32_t offset) override;

protected:
    virtual void BeforeWrite() const {}
    virtual void AfterWrite() const {}
    virtual void BeforeRead() {}
    // Registers the wrapper in the document again (the read may have
    // replaced the record's fields).
    virtual void AfterRead();
    virtual void ReadExtra(QMIStream&) {}
    virtual void WriteExtra(QMOStream&) const {}

private:
    // The engine data and the extras, without the write bracket.
    void WriteParts(QMOStream& out) const;
    // From the stream's position; a failing engine read throws
    // QMFileException.
    void ReadParts(QMIStream& in);

    TxDocRef fDocument = 0;
    bool fBorrowed = false;
    // The visible range last found, and what it was found under: finding
    // it walks the lines from the text's start, and the idle work asks for
    // it many times between two keys.
    struct VisibleRangeKey {
        TxRect area;
        TxPoint scroll;
        TxScaling scaling;
        int32_t changeCount = 0;
        int32_t length = 0;
        uint32_t attributes = 0;
        friend bool operator==(const VisibleRangeKey&, const VisibleRangeKey&) = default;
    };
    std::optional<std::pair<VisibleRangeKey, QMGenericRange<int>>> fVisibleRange;
};
