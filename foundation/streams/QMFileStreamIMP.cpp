/*
 * Forwards stream calls to the borrowed QMFileStream, so buffering, clamping and failure handling
 * stay there and this layer holds no position or length of its own.
 */
#include "QMFileStreamIMP.h"

#include "QMFileStream.h"

int32_t QMFileStreamIMP::GetPosition() const { return fFile.GetPosition(); }

void QMFileStreamIMP::SetPosition(int32_t position) {
    if (position != fFile.GetPosition()) fFile.SetPosition(position);
}

int32_t QMFileStreamIMP::GetLength() const { return fFile.GetLength(); }

void QMFileStreamIMP::SetLength(int32_t length) {
    if (length != fFile.GetLength()) fFile.SetLength(length);
}

int32_t QMFileStreamIMP::Read(void* buffer, int32_t count) { return fFile.Read(buffer, count); }

void QMFileStreamIMP::Write(const void* data, int32_t count) { fFile.Write(data, count); }
