#pragma once

// Procedure ids. The formatting records and the hook tables hold procedures
// as 32-bit ids into this process-wide table rather than as pointers, so
// that the records keep their fixed 32-bit layout on a 64-bit build. A
// procedure is registered once with its exact type; a call checks that the
// type it expects is the type registered, so a slot filled with a procedure
// of the wrong form fails loudly instead of being called wrongly.

#include <cstdint>
#include <string>
#include <typeinfo>

#include "TxFailure.h"
#include "TxTypes.h"

namespace TxProcDetail {
using ErasedProc = void (*)();
TxProcId Register(ErasedProc proc, const std::type_info& type);
ErasedProc Lookup(TxProcId id, const std::type_info& type);
}  // namespace TxProcDetail

// The id of a procedure; the same procedure always gets the same id.
template <class R, class... A>
TxProcId TxRegisterProc(R (*proc)(A...)) {
    return TxProcDetail::Register(reinterpret_cast<TxProcDetail::ErasedProc>(proc), typeid(R (*)(A...)));
}

// The procedure behind an id, of the type the caller expects; null for id 0.
// A TxCheckError when the id is unknown or was registered with another type.
template <class Proc>
Proc TxLookupProc(TxProcId id) {
    return reinterpret_cast<Proc>(TxProcDetail::Lookup(id, typeid(Proc)));
}
