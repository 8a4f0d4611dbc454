#pragma once

// Reads the binary stream format over a back end (a memory block, a file,
// a stored settings value):
//
//   byte            1 byte
//   16-bit integer  2 bytes, high byte first
//   boolean         a 16-bit integer; any value but 0 reads as true
//   32-bit integer  4 bytes, high byte first
//   four-char code  4 bytes as they lie in memory on the program's
//                   little-endian machines (lowest byte first)
//   string          32-bit byte length, then the bytes, no terminator
//   rectangle       left, top, right, bottom as 32-bit integers
//   record          32-bit body length, then the body
//
// Running out of data is not an error: a read that cannot take place
// leaves its target as it was, and objects preset their fields for that
// reason. Inside a record a read only starts before the record's end, and
// ReadObject always leaves the stream right after the record, skipping
// whatever a reader did not know.
//
// Damaged data is an error: a length or count that runs past the bytes
// that remain (in the data, and inside a record in the record) or a value
// cut off by the end of the data throws QMException "Corrupted file"
// before anything is allocated or copied.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QMGenericRange.h"
#include "QMRect.h"
#include "QMString.h"

class QMFileStream;
class QMMemObject;
class QMOStream;
class QMProgressUpdater;
class QMStreamIMP;
class QMStreamObject;

class QMIStream {
public:
    // Over a back end that stays the caller's.
    explicit QMIStream(QMStreamIMP& imp);
    // Over a memory block or a file stream; the block or file stays the
    // caller's and must outlive the stream.
    explicit QMIStream(QMMemObject& block);
    explicit QMIStream(QMFileStream& file);
    virtual ~QMIStream();

    QMIStream(const QMIStream&) = delete;
    QMIStream& operator=(const QMIStream&) = delete;

    virtual int32_t GetPosition() const;
    virtual void SetPosition(int32_t position);
    virtual bool AtEnd() const;
    virtual int32_t GetLength() const;
    // Position 0, no current record.
    virtual void Rewind();
    virtual QMStreamIMP& GetImp() const { return *fImp; }

    // One record: its length, then the object's own Read. Absent (a length
    // of -1, or nothing left to read) leaves the object untouched.
    virtual QMIStream& ReadObject(QMStreamObject& object);
    // A length-prefixed byte run, copied into the output stream.
    virtual QMIStream& ReadStream(QMOStream& out);
    virtual QMIStream& ReadRange(QMGenericRange<int>& range);
    virtual QMIStream& ReadIntPair(std::pair<int32_t, int32_t>& pair);
    virtual QMIStream& ReadRect(QMRect& rect);
    // A count, then that many strings, appended to the vector.
    virtual QMIStream& ReadStringVector(std::vector<std::string>& strings);
    virtual QMIStream& ReadStringVector(std::vector<QMString>& strings);
    // A stored length of 0 leaves a QMString as it was and empties a
    // standard string.
    virtual QMIStream& ReadString(QMString& text);
    virtual QMIStream& ReadString(std::string& text);
    virtual QMIStream& ReadFourCC(uint32_t& code);
    virtual QMIStream& ReadBool(bool& value);
    virtual QMIStream& ReadInt32(int32_t& value);
    virtual QMIStream& ReadUInt32(uint32_t& value);
    virtual QMIStream& ReadInt16(int16_t& value);
    virtual QMIStream& ReadByte(uint8_t& value);
    // Raw bytes; fewer than count at the end of the data (see ReadAvailable).
    virtual QMIStream& ReadBytes(void* buffer, int32_t count);
    // Named values: every name is present, in order, and nothing is read.
    virtual bool BeginKey(std::string_view name);
    virtual void EndKey();
    // False at the end of the data and, inside a record, at its end.
    virtual bool CanRead() const;

    // ReadBytes that answers how many bytes it read (0 when CanRead is false).
    int32_t ReadAvailable(void* buffer, int32_t count);

    // The end of the record being read, or -1 outside every record.
    int32_t GetRecordEnd() const { return fRecordEnd; }

    [[noreturn]] static void ThrowCorrupted();

    // The bytes a length or count read now may cover: up to the end of the
    // data and, inside a record, up to the record's end.
    int32_t Remaining() const;
    // Throws "Corrupted file" when `size` runs past Remaining(). Readers of
    // stored counts call it before they allocate for them.
    void CheckFits(int64_t size) const;
    // The fewest bytes one stored string can take: its 32-bit length in the
    // binary streams. A stored record holds at least its 32-bit length too.
    virtual int32_t MinStringSize() const { return 4; }
    static constexpr int32_t kMinRecordSize = 4;
    // Throws "Corrupted file" when `count` elements of at least
    // `elementSize` bytes each cannot fit in what remains.
    void CheckCount(int32_t count, int32_t elementSize) const { CheckFits(int64_t{count} * elementSize); }

    // Reports the progress of reading a whole document: a run titled by the
    // string-resource key "Core" 38 over the bytes from the position to the
    // end, updated before each read until EndProgress.
    void BeginProgress();
    void EndProgress();

protected:
    // Reads exactly `count` bytes when CanRead allows a read at all:
    // answers false (nothing read) when it does not, throws when the data
    // ends inside the value.
    bool ReadWhole(void* buffer, int32_t count);

private:
    template <class Text>
    void ReadLengthPrefixed(Text& text, bool emptyClears);
    template <class Text>
    void ReadStrings(std::vector<Text>& strings);

    // Before every transfer of bytes: the position, while progress is on.
    void ReportProgress();

    std::unique_ptr<QMStreamIMP> fOwnedImp;
    QMStreamIMP* fImp;
    int32_t fRecordEnd = -1;
    bool fProgress = false;
    std::unique_ptr<QMProgressUpdater> fProgressUpdater;  // made on first use
};
