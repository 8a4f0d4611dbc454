/*
 * Supplies default transfers that move no bytes and leave buffers untouched.
 */
#include "QMStreamIMP.h"

QMStreamIMP::~QMStreamIMP() = default;

int32_t QMStreamIMP::Read(void*, int32_t) { return 0; }

void QMStreamIMP::Write(const void*, int32_t) {}
