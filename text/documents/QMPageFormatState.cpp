#include "QMPageFormatState.h"

#include "QMIStream.h"
#include "QMOStream.h"

QMPageFormatState::QMPageFormatState(int32_t kind, std::string data)
    : fKind(kind), fSize(static_cast<int32_t>(data.size())), fData(std::move(data)) {}

void QMPageFormatState::Read(QMIStream& in) {
    int32_t kind = 0;
    in.ReadInt32(kind);
    if (kind != kPageFormatKind) return;
    int32_t subkind = 0;
    int32_t size = 0;
    in.ReadInt32(subkind);
    in.ReadInt32(size);
    if (size < 0 || size > kMaxSize) QMIStream::ThrowCorrupted();
    // The size stands for bytes that follow whatever the subkind, so a
    // record of another subkind is passed over whole: the reader stays on
    // the next record. Its bytes must be there all the same.
    in.CheckFits(size);
    if (subkind != 0 || size == 0) {
        std::string skipped(static_cast<size_t>(size), '\0');
        if (size > 0) in.ReadBytes(skipped.data(), size);
        return;
    }
    std::string data(static_cast<size_t>(size), '\0');
    in.ReadBytes(data.data(), size);
    fSubkind = subkind;
    fSize = size;
    fData = std::move(data);
    fKind = kPageFormatKind;
}

void QMPageFormatState::Write(QMOStream& out) const {
    if (fKind != kPageFormatKind || fSubkind != 0 || fSize <= 0 || fData.empty()) return;
    out.WriteInt32(kPageFormatKind);
    out.WriteInt32(fSubkind);
    out.WriteInt32(fSize);
    out.WriteBytes(fData.data(), fSize);
}
