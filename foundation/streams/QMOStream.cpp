/*
 * Encodes values as bytes and sends them to a back end. The typed writers build on one another and
 * end in WriteBytes, the one place that hands data to the back end, so an override of WriteBytes
 * or WriteInt32 also changes what the compound writers produce. Position and length live in the
 * back end, which a stream either borrows or owns through fOwnedImp. Constructing a stream empties
 * its back end, and a record goes back to fill in its length once its body is written.
 */
#include "QMOStream.h"

#include "QMProgressUpdater.h"
#include "QMStreamProgress.h"
#include "QMStringResourceMgr.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "QMException.h"
#include "QMFileStreamIMP.h"
#include "QMIStream.h"
#include "QMMemStreamIMP.h"
#include "QMStreamFunctions.h"
#include "QMStreamObject.h"

QMOStream::QMOStream(QMStreamIMP& imp) : fImp(&imp) { QMOStream::Reset(); }

QMOStream::QMOStream(QMMemObject& block)
    : fOwnedImp(std::make_unique<QMMemStreamIMP>(block)), fImp(fOwnedImp.get()) {
    QMOStream::Reset();
}

QMOStream::QMOStream(QMFileStream& file)
    : fOwnedImp(std::make_unique<QMFileStreamIMP>(file)), fImp(fOwnedImp.get()) {
    QMOStream::Reset();
}

QMOStream::~QMOStream() = default;

void QMOStream::SetPosition(int32_t position) { fImp->SetPosition(position); }

int32_t QMOStream::GetPosition() const { return fImp->GetPosition(); }

bool QMOStream::AtEnd() const { return fImp->GetPosition() == fImp->GetLength(); }

int32_t QMOStream::GetLength() const { return fImp->GetLength(); }

void QMOStream::Reset() {
    fImp->SetLength(0);
    fImp->SetPosition(0);
}

// The qualified call runs this class's Reset even when a derived class overrides it.
void QMOStream::ResetOlder() { QMOStream::Reset(); }

QMOStream& QMOStream::WriteBytes(const void* data, int32_t count) {
    if (count < 1) return *this;
    // Growing the length first lets a memory block grow once per write.
    const int64_t end = int64_t{fImp->GetPosition()} + count;
    // Past 2^31 - 1 the length stops at that limit and refusing the write is left to the back end;
    // a memory block throws std::bad_alloc.
    const auto needed = static_cast<int32_t>(std::min<int64_t>(end, std::numeric_limits<int32_t>::max()));
    if (needed > fImp->GetLength()) fImp->SetLength(needed);
    // The updater exists whenever fProgress is set, since BeginProgress makes it first. The
    // position reported is the one before the write, so filling in a record's length briefly
    // reports an earlier one.
    if (fProgress) fProgressUpdater->Update(GetPosition());
    fImp->Write(data, count);
    return *this;
}

QMOStream& QMOStream::WriteByte(uint8_t value) { return WriteBytes(&value, 1); }

QMOStream& QMOStream::WriteInt16(int16_t value) {
    const auto bits = static_cast<uint16_t>(value);
    const unsigned char b[2] = {static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
    return WriteBytes(b, 2);
}

QMOStream& QMOStream::WriteUInt32(uint32_t value) {
    // Shifting makes the byte order independent of the machine: 0x01020304 is written as 01 02 03
    // 04.
    const unsigned char b[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    return WriteBytes(b, 4);
}

QMOStream& QMOStream::WriteInt32(int32_t value) { return QMOStream::WriteUInt32(static_cast<uint32_t>(value)); }

// Bypasses WriteInt32, so a stream that overrides only that one still writes four binary bytes
// here.
QMOStream& QMOStream::WriteLong(int32_t value) { return QMOStream::WriteUInt32(static_cast<uint32_t>(value)); }

QMOStream& QMOStream::WriteFourCC(uint32_t code) {
    // The reverse order of WriteUInt32: 0x01020304 is written as 04 03 02 01.
    const unsigned char b[4] = {static_cast<unsigned char>(code), static_cast<unsigned char>(code >> 8),
                                static_cast<unsigned char>(code >> 16), static_cast<unsigned char>(code >> 24)};
    return WriteBytes(b, 4);
}

QMOStream& QMOStream::WriteBool(bool value) { return WriteInt16(value ? 1 : 0); }

void QMOStream::WriteLengthPrefixed(std::string_view text) {
    // Checked before anything is written, so an oversized string leaves no stray length behind.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw std::bad_alloc();
    const auto length = static_cast<int32_t>(text.size());
    WriteInt32(length);
    WriteBytes(text.data(), length);
}

QMOStream& QMOStream::WriteString(const QMString& text) {
    WriteLengthPrefixed(text);
    return *this;
}

QMOStream& QMOStream::WriteString(const std::string& text) {
    WriteLengthPrefixed(text);
    return *this;
}

// A null pointer is written like an empty string, in the binary format a length of 0 and no bytes.
QMOStream& QMOStream::WriteCString(const char* text) { return WriteString(QMString(text ? text : "")); }

QMOStream& QMOStream::WriteStringVector(const std::vector<QMString>& strings) {
    WriteInt32(static_cast<int32_t>(strings.size()));
    for (const auto& text : strings) WriteString(text);
    return *this;
}

QMOStream& QMOStream::WriteStringVector(const std::vector<std::string>& strings) {
    WriteInt32(static_cast<int32_t>(strings.size()));
    for (const auto& text : strings) WriteString(text);
    return *this;
}

QMOStream& QMOStream::WriteIntPair(const std::pair<int32_t, int32_t>& pair) {
    return WriteInt32(pair.first).WriteInt32(pair.second);
}

QMOStream& QMOStream::WriteRange(const QMGenericRange<int>& range) {
    return WriteInt32(range.GetStart()).WriteInt32(range.GetEnd());
}

QMOStream& QMOStream::WriteRect(const QMRect& rect) {
    // The format stores each edge as a signed 32-bit integer: edges past
    // that range wrap.
    return WriteInt32(rect.x)
        .WriteInt32(rect.y)
        .WriteInt32(static_cast<int32_t>(rect.Right()))
        .WriteInt32(static_cast<int32_t>(rect.Bottom()));
}

QMOStream& QMOStream::WriteObject(const QMStreamObject& object) {
    const int32_t lengthAt = GetPosition();
    // Readers take a length of -1 for an absent object, and it stays in place if the object's
    // Write throws.
    WriteInt32(-1);
    const int32_t bodyAt = GetPosition();
    object.Write(*this);
    const int32_t end = GetPosition();
    // With the length at 10 and a body from 14 to 20, this writes 6 at 10 and returns to 20;
    // without the return the next write would land on the body.
    SetPosition(lengthAt);
    WriteInt32(end - bodyAt);
    SetPosition(end);
    return *this;
}

QMOStream& QMOStream::WriteStream(QMIStream& in) {
    // The length is what the input still holds, and it is patched if the
    // input delivers less, so the length always matches the bytes after it.
    const int32_t length = std::max(in.GetLength() - in.GetPosition(), 0);
    const int32_t lengthAt = GetPosition();
    WriteInt32(length);
    const int32_t copied = CopyStreamBytes(in, *this, length);
    if (copied != length) {
        const int32_t end = GetPosition();
        SetPosition(lengthAt);
        WriteInt32(copied);
        SetPosition(end);
    }
    return *this;
}

QMOStream& QMOStream::BeginKey(std::string_view) { return *this; }

QMOStream& QMOStream::EndKey() { return *this; }

void QMOStream::BeginProgress(int32_t total) {
    // The updater outlives EndProgress and is reused by a later run.
    if (!fProgressUpdater) fProgressUpdater = std::make_unique<QMProgressUpdater>();
    fProgress = true;
    fProgressUpdater->Begin(QMStringResourceMgr::GetString(QMStreamProgress::kWritingTitle), 1, total, 0);
}

void QMOStream::EndProgress() {
    fProgress = false;
    if (fProgressUpdater) fProgressUpdater->End();
}
