/*
 * Decodes values from a stream back end, with integers big-endian and four-character codes the
 * other way round. At the end of the data or of the current record a read leaves the caller's
 * value as it was, so a shorter record keeps its defaults, while data that breaks off inside a
 * value throws. ReadObject nests by setting fRecordEnd for the duration of an object's Read and
 * then moving to the end of the record. String lengths and counts are checked against what remains
 * before memory is taken for them.
 */
#include "QMIStream.h"

#include "QMProgressUpdater.h"
#include "QMStreamProgress.h"
#include "QMStringResourceMgr.h"

#include <algorithm>

#include "QMException.h"
#include "QMFileStreamIMP.h"
#include "QMMemStreamIMP.h"
#include "QMOStream.h"
#include "QMScopedValue.h"
#include "QMStreamFunctions.h"
#include "QMStreamObject.h"

QMIStream::QMIStream(QMStreamIMP& imp) : fImp(&imp) { Rewind(); }

// fImp takes its pointer from the adapter made just before, so fOwnedImp has to be declared ahead
// of fImp in the class: members are initialised in declaration order.
QMIStream::QMIStream(QMMemObject& block)
    : fOwnedImp(std::make_unique<QMMemStreamIMP>(block)), fImp(fOwnedImp.get()) {
    QMIStream::Rewind();
}

QMIStream::QMIStream(QMFileStream& file)
    : fOwnedImp(std::make_unique<QMFileStreamIMP>(file)), fImp(fOwnedImp.get()) {
    QMIStream::Rewind();
}

QMIStream::~QMIStream() = default;

void QMIStream::ThrowCorrupted() { throw QMException("Corrupted file", 0); }

int32_t QMIStream::GetPosition() const { return fImp->GetPosition(); }

void QMIStream::SetPosition(int32_t position) { fImp->SetPosition(position); }

bool QMIStream::AtEnd() const { return fImp->GetPosition() == fImp->GetLength(); }

int32_t QMIStream::GetLength() const { return fImp->GetLength(); }

void QMIStream::Rewind() {
    fImp->SetPosition(0);
    fRecordEnd = -1;
}

bool QMIStream::CanRead() const {
    if (AtEnd()) return false;
    return fRecordEnd < 0 || GetPosition() < fRecordEnd;
}

int32_t QMIStream::Remaining() const {
    int32_t limit = GetLength();
    if (fRecordEnd >= 0) limit = std::min(limit, fRecordEnd);
    // The position can lie past fRecordEnd after a value that overran it, so the difference is
    // held at zero.
    return std::max(limit - GetPosition(), 0);
}

void QMIStream::CheckFits(int64_t size) const {
    if (size > Remaining()) ThrowCorrupted();
}

// Unlike ReadWhole, this accepts a short read and answers how much arrived; ReadBytes drops that
// count.
int32_t QMIStream::ReadAvailable(void* buffer, int32_t count) {
    if (count <= 0 || !CanRead()) return 0;
    ReportProgress();
    return fImp->Read(buffer, count);
}

bool QMIStream::ReadWhole(void* buffer, int32_t count) {
    if (!CanRead()) return false;
    ReportProgress();
    // A value that starts before a record's end is read whole even when it
    // runs past that end (ReadObject puts the position back); only the end
    // of the data itself can cut it off.
    if (fImp->Read(buffer, count) != count) ThrowCorrupted();
    return true;
}

QMIStream& QMIStream::ReadBytes(void* buffer, int32_t count) {
    ReadAvailable(buffer, count);
    return *this;
}

QMIStream& QMIStream::ReadByte(uint8_t& value) {
    ReadWhole(&value, 1);
    return *this;
}

QMIStream& QMIStream::ReadInt16(int16_t& value) {
    unsigned char b[2];
    // The cast makes the combined bytes signed: FF FE gives 65534, which becomes -2.
    if (ReadWhole(b, 2)) value = static_cast<int16_t>((b[0] << 8) | b[1]);
    return *this;
}

QMIStream& QMIStream::ReadUInt32(uint32_t& value) {
    unsigned char b[4];
    if (ReadWhole(b, 4))
        value = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    return *this;
}

QMIStream& QMIStream::ReadInt32(int32_t& value) {
    auto bits = static_cast<uint32_t>(value);
    QMIStream::ReadUInt32(bits);
    value = static_cast<int32_t>(bits);
    return *this;
}

// The first byte becomes the lowest: 01 02 03 04 gives 0x04030201, where ReadUInt32 gives
// 0x01020304.
QMIStream& QMIStream::ReadFourCC(uint32_t& code) {
    unsigned char b[4];
    if (ReadWhole(b, 4))
        code = (uint32_t{b[3]} << 24) | (uint32_t{b[2]} << 16) | (uint32_t{b[1]} << 8) | b[0];
    return *this;
}

QMIStream& QMIStream::ReadBool(bool& value) {
    int16_t stored = value ? 1 : 0;
    ReadInt16(stored);
    value = stored != 0;
    return *this;
}

template <class Text>
void QMIStream::ReadLengthPrefixed(Text& text, bool emptyClears) {
    if (!CanRead()) return;
    int32_t length = -1;
    ReadInt32(length);
    // A negative length leaves the text alone. A length of zero clears a std::string but leaves a
    // QMString as it was, by the flag the two ReadString versions pass.
    if (length < 0 || (length == 0 && !emptyClears)) return;
    if (length > GetLength()) ThrowCorrupted();
    CheckFits(length);
    Text read(static_cast<size_t>(length), '\0');
    if (length > 0) ReportProgress();
    if (fImp->Read(read.data(), length) != length) ThrowCorrupted();
    // Assigned last, so the caller's text survives a throw above.
    text = std::move(read);
}

QMIStream& QMIStream::ReadString(QMString& text) {
    ReadLengthPrefixed(text, false);
    return *this;
}

QMIStream& QMIStream::ReadString(std::string& text) {
    ReadLengthPrefixed(text, true);
    return *this;
}

// Every string takes at least MinStringSize bytes of the data, so a count
// beyond what remains cannot be right; checking it first keeps a damaged
// count from driving a huge allocation or loop. A count that promises more
// strings than the data holds is damage too, not a reason to pad.
template <class Text>
void QMIStream::ReadStrings(std::vector<Text>& strings) {
    if (!CanRead()) return;
    int32_t count = 0;
    ReadInt32(count);
    if (count <= 0) return;
    CheckCount(count, MinStringSize());
    strings.reserve(strings.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        Text text;
        // ReadString returns quietly at the end of the data or record, so without this test the
        // missing strings would be added as empty ones.
        if (!CanRead()) ThrowCorrupted();
        ReadString(text);
        strings.push_back(std::move(text));
    }
}

QMIStream& QMIStream::ReadStringVector(std::vector<std::string>& strings) {
    ReadStrings(strings);
    return *this;
}

QMIStream& QMIStream::ReadStringVector(std::vector<QMString>& strings) {
    ReadStrings(strings);
    return *this;
}

QMIStream& QMIStream::ReadIntPair(std::pair<int32_t, int32_t>& pair) {
    auto read = pair;
    ReadInt32(read.first).ReadInt32(read.second);
    pair = read;
    return *this;
}

QMIStream& QMIStream::ReadRange(QMGenericRange<int>& range) {
    std::pair<int32_t, int32_t> read(range.GetStart(), range.GetEnd());
    ReadIntPair(read);
    range = QMGenericRange<int>(read.first, read.second);
    return *this;
}

QMIStream& QMIStream::ReadRect(QMRect& rect) {
    // Components the data does not hold keep the rectangle's own edges.
    auto left = rect.x;
    auto top = rect.y;
    // The data holds edges, not sizes. If a rectangle with x 10 and width 100 finds only a new
    // left of 30, right stays 110 and the width becomes 80. The subtraction below is done in 64
    // bits so that it cannot overflow.
    auto right = static_cast<int32_t>(rect.Right());
    auto bottom = static_cast<int32_t>(rect.Bottom());
    ReadInt32(left).ReadInt32(top).ReadInt32(right).ReadInt32(bottom);
    rect = QMRect(left, top, static_cast<int32_t>(int64_t{right} - left),
                  static_cast<int32_t>(int64_t{bottom} - top));
    return *this;
}

QMIStream& QMIStream::ReadStream(QMOStream& out) {
    if (!CanRead()) return *this;
    int32_t length = 0;
    ReadInt32(length);
    if (length > GetLength()) ThrowCorrupted();
    CheckFits(length);
    CopyStreamBytes(*this, out, length);
    return *this;
}

QMIStream& QMIStream::ReadObject(QMStreamObject& object) {
    int32_t length = -1;
    ReadInt32(length);
    if (length < 0) return *this;
    // Keeps the record inside the enclosing one, and the sum below within 32 bits.
    CheckFits(length);
    const int32_t end = GetPosition() + length;
    // The enclosing record's end comes back however the object's Read leaves.
    const QMScopedValue<int32_t> scope(fRecordEnd, end);
    object.Read(*this);
    // A body of 20 bytes starting at 12 ends at 32; an object that read only 8 of them is moved
    // from 20 to 32, and one that read too far is moved back, so the next record is found either
    // way.
    if (GetPosition() != end) SetPosition(end);
    return *this;
}

void QMIStream::BeginProgress() {
    // The updater is kept for later runs. ReportProgress uses it without a test and relies on it
    // existing while fProgress is set.
    if (!fProgressUpdater) fProgressUpdater = std::make_unique<QMProgressUpdater>();
    fProgress = true;
    fProgressUpdater->Begin(QMStringResourceMgr::GetString(QMStreamProgress::kReadingTitle), 1,
                            GetLength() - GetPosition(), 0);
}

void QMIStream::EndProgress() {
    fProgress = false;
    if (fProgressUpdater) fProgressUpdater->End();
}

void QMIStream::ReportProgress() {
    if (fProgress) fProgressUpdater->Update(GetPosition());
}

// The key is ignored and accepted, so values are found by their order in the data alone.
bool QMIStream::BeginKey(std::string_view) { return true; }

void QMIStream::EndKey() {}
