/*
 * Forwards the stream operations to the memory block, which holds the position and length itself,
 * so back ends over the same block share both.
 */
#include "QMMemStreamIMP.h"

#include "QMMemObject.h"

int32_t QMMemStreamIMP::GetPosition() const { return fBlock.GetPosition(); }

void QMMemStreamIMP::SetPosition(int32_t position) { fBlock.SetPosition(position); }

int32_t QMMemStreamIMP::GetLength() const { return fBlock.GetLength(); }

void QMMemStreamIMP::SetLength(int32_t length) { fBlock.SetLength(length); }

int32_t QMMemStreamIMP::Read(void* buffer, int32_t count) { return fBlock.Read(buffer, count); }

void QMMemStreamIMP::Write(const void* data, int32_t count) { fBlock.Write(data, count); }
