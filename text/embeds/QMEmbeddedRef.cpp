/*
 * Moves a reference's state between the object and the data block of an engine embed. Loading
 * copies the block into memory and reads the object from that copy; storing builds the record's
 * bytes, makes a new block of them and swaps it into the embed. Only an object loaded from an
 * embed handle is bound, so Rebind and Store do nothing for one loaded from a record.
 */
#include "QMEmbeddedRef.h"

#include <vector>

#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMTxText.h"
#include "TxEmbed.h"
#include "TxMemory.h"

QMEmbeddedRef::QMEmbeddedRef(int32_t kind, uint32_t value, uint32_t ownerValue)
    : kind(kind), fValue(value), fOwnerValue(ownerValue) {}

QMEmbeddedRef::QMEmbeddedRef(TxBlockRef embed) : QMEmbeddedRef() { LoadFrom(embed); }

QMEmbeddedRef::QMEmbeddedRef(const TxEmbedRef& record) : QMEmbeddedRef() { LoadFrom(record); }

QMEmbeddedRef::~QMEmbeddedRef() = default;

void QMEmbeddedRef::Read(QMIStream& in) {
    in.ReadInt32(kind).ReadUInt32(fValue);
    // The kind just read decides, not the one the object was made with: kind 2 ends after eight
    // bytes, kind 7 takes four more. Without the field, the owner value stays as it was.
    if (kind > QMEmbeddedRefKind::kLastWithoutOwner) in.ReadUInt32(fOwnerValue);
}

void QMEmbeddedRef::Write(QMOStream& out) const {
    out.WriteInt32(kind).WriteUInt32(fValue);
    if (kind > QMEmbeddedRefKind::kLastWithoutOwner) out.WriteUInt32(fOwnerValue);
}

void QMEmbeddedRef::WriteReserved(QMOStream& out) {
    static constexpr uint8_t kZeros[kQMEmbedReservedBytes] = {};
    out.WriteBytes(kZeros, kQMEmbedReservedBytes);
}

QMPoint QMEmbeddedRef::GetSize(QMGraphics&) const { return QMPoint{0, 0}; }

void QMEmbeddedRef::Draw(QMGraphics&, const QMRect&) const {}

void QMEmbeddedRef::LoadFrom(TxBlockRef embed) {
    fBoundEmbed = embed;
    Rebind();
}

void QMEmbeddedRef::LoadFrom(const TxEmbedRef& record) { ReadData(record.data); }

void QMEmbeddedRef::Rebind() {
    // A handle that is no longer valid counts as unbound, and the fields keep their values.
    if (fBoundEmbed == 0 || !TxIsValidBlock(fBoundEmbed)) return;
    TxBlockRef data = 0;
    {
        TxBlockLock lock(fBoundEmbed);
        // Only the data handle is taken under the lock, so the embed is unlocked before a
        // subclass's Read runs.
        data = static_cast<TxEmbedRef*>(lock.Data())->data;
    }
    ReadData(data);
}

// The data block holds one object record: its length, then the body. The
// stream honours the length, so a shorter record leaves fields as they were
// and a longer one is skipped.
void QMEmbeddedRef::ReadData(TxBlockRef data) {
    if (data == 0 || !TxIsValidBlock(data)) return;
    const int32_t size = TxGetBlockByteSize(data);
    QMMemObject block(size + 1, 256);
    {
        TxBlockLock lock(data);
        block.Write(static_cast<const char*>(lock.Data()), size);
    }
    QMIStream in(block);
    in.Rewind();
    in.ReadObject(*this);
}

std::string QMEmbeddedRef::GetRecordBytes() const {
    QMMemObject block(256, 256);
    {
        QMOStream out(block);
        out.WriteObject(*this);
    }
    // The length is passed explicitly because a record contains zero bytes, at which a plain C
    // string would end.
    return std::string(block.GetData(), static_cast<size_t>(block.GetLength()));
}

void QMEmbeddedRef::Store() const {
    if (fBoundEmbed == 0 || !TxIsValidBlock(fBoundEmbed)) return;
    const std::string bytes = GetRecordBytes();
    const TxBlockRef data =
        TxNewBlockFromData(TxGetBlockManager(fBoundEmbed), bytes.data(), 1, static_cast<int32_t>(bytes.size()));
    TxBlockLock lock(fBoundEmbed);
    auto* record = static_cast<TxEmbedRef*>(lock.Data());
    // The old block must go before its handle is overwritten, since the record is where that
    // handle is found.
    TxDisposeBlockIfAny(record->data);
    record->data = data;
    record->dataSize = TxGetBlockByteSize(data);
}

// The text is made here, so Read, Write and SetText use it without a null check.
QMEmbeddedTextRef::QMEmbeddedTextRef(int32_t kind, uint32_t value, uint32_t ownerValue)
    : QMEmbeddedRef(kind, value, ownerValue), fText(std::make_shared<QMTxText>(nullptr, nullptr)) {}

void QMEmbeddedTextRef::Read(QMIStream& in) {
    QMEmbeddedRef::Read(in);
    in.ReadObject(*fText);
}

void QMEmbeddedTextRef::Write(QMOStream& out) const {
    QMEmbeddedRef::Write(out);
    out.WriteObject(*fText);
}

// The content is copied into the existing text object, so a reference obtained from GetText stays
// valid.
void QMEmbeddedTextRef::SetText(QMTxText& text) { fText->Assign(text); }
