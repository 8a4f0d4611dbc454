#pragma once

// Data-file streams: the container of the legacy documents and templates.
//
//   offset 0   signature (A7 A7 A7 A7, or A7 99 99 99 for the older format)
//   offset 4   offset of the first chained record, -1 when none
//   offset 8   the top-level records, to the end of the file
//
// Every record, at the top level or nested, is preceded by two words:
//
//   link   offset of the next chained record, -1 for the last one and for
//          every record that is not chained
//   id     the object's stream id, -1 when it has none
//   then the record itself: 32-bit body length and body
//
// Records with an id are chained in the order they were written, so a
// reader can jump to one by its id (FindRecord) without reading the rest.
// All integers are big-endian.

#include "QMIStream.h"
#include "QMOStream.h"

#include <cstdint>

namespace QMDataStreamSignature {
inline constexpr uint32_t kCurrent = 0xA7A7A7A7;
inline constexpr uint32_t kOlder = 0xA7999999;
}  // namespace QMDataStreamSignature

class QMIDataStream : public QMIStream {
public:
    // Each reads the header at once and stands at offset 8 (or at the end
    // of a stream too short to hold a header).
    explicit QMIDataStream(QMMemObject& block);
    explicit QMIDataStream(QMFileStream& file);
    explicit QMIDataStream(QMStreamIMP& imp);

    // Position 0, then the header: the signature (not kept) and the offset
    // of the first chained record (-1 when the stream is too short).
    void Rewind() override;
    // Skips the link and id words, then reads the record.
    QMIStream& ReadObject(QMStreamObject& object) override;

    // Whether the signature at offset 0 is the current or the older one.
    // Either way the stream is rewound.
    virtual bool IsKnownSignature();
    virtual bool IsOlderSignature();
    // True when a known signature stands at offset 0, or at offset 128 of a
    // stream longer than 128 bytes (a file with a prefix); the stream then
    // stands after that header. Otherwise rewinds and answers false.
    virtual bool CheckHeader();

    // Walks the chain from the header's first offset and reads the record
    // with this id into the object. False when no chained record has the
    // id, and at once when a link does not move forward or leaves the data.
    // In a file whose header follows a 128-byte prefix (see CheckHeader)
    // the offsets count from the header.
    bool FindRecord(QMStreamObject& object, int32_t id);

    int32_t GetFirstRecordOffset() const { return fFirstRecord; }

private:
    // The signature at `offset`, or nullopt when the stream ends before it.
    bool ReadSignatureAt(int32_t offset, uint32_t& signature);
    void ReadHeaderWords();
    // Where the header stands: 0, or 128 for a file with a prefix.
    int32_t HeaderOffset();

    int32_t fFirstRecord = -1;
};

class QMODataStream : public QMOStream {
public:
    // Each empties the back end and writes the header of the current format.
    explicit QMODataStream(QMMemObject& block);
    explicit QMODataStream(QMFileStream& file);
    explicit QMODataStream(QMStreamIMP& imp);

    // Empties the back end and writes the current (or older) signature and
    // a first-record offset of -1.
    void Reset() override;
    void ResetOlder() override;
    // Link and id words, then the record; an object with an id is entered
    // into the chain.
    QMOStream& WriteObject(const QMStreamObject& object) override;

private:
    void WriteHeader(uint32_t signature);

    int32_t fLastLink = 4;
};
