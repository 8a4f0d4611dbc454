/*
 * Reads and writes a container in which each record is preceded by a link word and an id word, and
 * the records with an id form a forward chain that starts from the header word at offset 4. The
 * reader parses the header on every rewind and keeps just the first chain offset. Sequential
 * reading discards the two words, while a search by id follows them. The writer builds the chain
 * as it goes, patching the previous link once it knows where the next record starts.
 */
#include "QMDataStream.h"

#include "QMStreamObject.h"

namespace {

constexpr int32_t kHeaderSize = 8;
// Link, id and body length.
constexpr int32_t kRecordHeadSize = 12;
constexpr int32_t kPrefixSize = 128;

bool IsKnown(uint32_t signature) {
    return signature == QMDataStreamSignature::kCurrent || signature == QMDataStreamSignature::kOlder;
}

}  // namespace

// The base constructor cannot dispatch to this class's Rewind, so the header is read by an
// explicit call once the base part exists.
QMIDataStream::QMIDataStream(QMMemObject& block) : QMIStream(block) { QMIDataStream::Rewind(); }

QMIDataStream::QMIDataStream(QMFileStream& file) : QMIStream(file) { QMIDataStream::Rewind(); }

QMIDataStream::QMIDataStream(QMStreamIMP& imp) : QMIStream(imp) { QMIDataStream::Rewind(); }

void QMIDataStream::ReadHeaderWords() {
    fFirstRecord = -1;
    if (GetLength() - GetPosition() < kHeaderSize) {
        // Too short for a header: nothing is chained and nothing is read.
        SetPosition(GetLength());
        return;
    }
    uint32_t signature = 0;
    ReadUInt32(signature);
    ReadInt32(fFirstRecord);
}

void QMIDataStream::Rewind() {
    QMIStream::Rewind();
    ReadHeaderWords();
}

QMIStream& QMIDataStream::ReadObject(QMStreamObject& object) {
    if (!CanRead()) return *this;
    int32_t link = -1, id = -1;
    ReadInt32(link);
    ReadInt32(id);
    return QMIStream::ReadObject(object);
}

// Moves the position when it succeeds, so callers rewind or seek before they go on.
bool QMIDataStream::ReadSignatureAt(int32_t offset, uint32_t& signature) {
    if (GetLength() - offset < 4) return false;
    SetPosition(offset);
    ReadUInt32(signature);
    return true;
}

bool QMIDataStream::IsKnownSignature() {
    uint32_t signature = 0;
    const bool known = ReadSignatureAt(0, signature) && IsKnown(signature);
    Rewind();
    return known;
}

bool QMIDataStream::IsOlderSignature() {
    uint32_t signature = 0;
    const bool older = ReadSignatureAt(0, signature) && signature == QMDataStreamSignature::kOlder;
    Rewind();
    return older;
}

bool QMIDataStream::CheckHeader() {
    QMIStream::Rewind();
    uint32_t signature = 0;
    if (ReadSignatureAt(0, signature) && IsKnown(signature)) {
        SetPosition(0);
        ReadHeaderWords();
        return true;
    }
    // At 131 bytes the length test passes but the signature read still fails, as only 3 bytes
    // follow offset 128.
    if (GetLength() > kPrefixSize && ReadSignatureAt(kPrefixSize, signature) && IsKnown(signature)) {
        SetPosition(kPrefixSize);
        ReadHeaderWords();
        return true;
    }
    Rewind();
    return false;
}

int32_t QMIDataStream::HeaderOffset() {
    uint32_t signature = 0;
    if (ReadSignatureAt(0, signature) && IsKnown(signature)) return 0;
    if (GetLength() > kPrefixSize && ReadSignatureAt(kPrefixSize, signature) && IsKnown(signature))
        return kPrefixSize;
    return 0;
}

bool QMIDataStream::FindRecord(QMStreamObject& object, int32_t id) {
    // A file with a prefix before its header keeps the offsets its writer
    // gave it, counted from the header; they are found from there.
    const int32_t base = HeaderOffset();
    QMIStream::Rewind();
    SetPosition(base);
    ReadHeaderWords();
    int32_t offset = fFirstRecord;
    // Starting at 7 lets the first link be 8, the first byte after the header, and nothing lower.
    // Later links must keep growing, so the walk ends. With base 0 and 20 bytes of data, 8 passes
    // because 20 - 12 = 8, and 9 is refused.
    int32_t previous = kHeaderSize - 1;
    // Links must move forward and leave room for a record's head inside the
    // data; anything else is a damaged or hostile chain, which would
    // otherwise be walked for ever or read outside the file.
    while (offset != -1) {
        if (offset <= previous || offset > GetLength() - base - kRecordHeadSize) return false;
        SetPosition(base + offset);
        int32_t link = -1, recordID = -1;
        ReadInt32(link);
        ReadInt32(recordID);
        if (recordID == id) {
            // The link and id are already consumed, so the base version is called; this class's
            // own would skip two more words.
            QMIStream::ReadObject(object);
            return true;
        }
        previous = offset;
        offset = link;
    }
    return false;
}

QMODataStream::QMODataStream(QMMemObject& block) : QMOStream(block) { QMODataStream::Reset(); }

QMODataStream::QMODataStream(QMFileStream& file) : QMOStream(file) { QMODataStream::Reset(); }

QMODataStream::QMODataStream(QMStreamIMP& imp) : QMOStream(imp) { QMODataStream::Reset(); }

void QMODataStream::WriteHeader(uint32_t signature) {
    QMOStream::Reset();
    WriteUInt32(signature);
    WriteInt32(-1);
    // The first-record word at offset 4 is treated as the link before the first record, so
    // WriteObject needs no special case for it.
    fLastLink = 4;
}

void QMODataStream::Reset() { WriteHeader(QMDataStreamSignature::kCurrent); }

void QMODataStream::ResetOlder() { WriteHeader(QMDataStreamSignature::kOlder); }

QMOStream& QMODataStream::WriteObject(const QMStreamObject& object) {
    const int32_t id = object.GetStreamID();
    if (id == -1) {
        WriteInt32(-1);
        WriteInt32(-1);
    } else {
        // The first object with an id, at offset 8, stores 8 into the word at 4; the next one, at
        // 40, stores 40 into the word at 8. The position must return to the record's start before
        // its own words are written.
        const int32_t here = GetPosition();
        SetPosition(fLastLink);
        WriteInt32(here);
        SetPosition(here);
        fLastLink = here;
        WriteInt32(-1);
        WriteInt32(id);
    }
    return QMOStream::WriteObject(object);
}
