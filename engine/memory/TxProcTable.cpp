/*
 * Keeps procedures in a vector and uses their position plus one as the id, which leaves 0 for a
 * null procedure. Register finds a known procedure through the map and returns its old id, while
 * Lookup indexes the vector; both throw when the type given differs from the stored one. Entries
 * are never removed, so an id stays valid while the process runs.
 */
#include "TxProcTable.h"

#include <map>
#include <vector>

namespace {

struct Entry {
    TxProcDetail::ErasedProc proc;
    // A plain pointer is enough, as type_info objects last until the program ends.
    const std::type_info* type;
};

// Function-local statics: registration may happen during start-up of other
// static objects.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::map<TxProcDetail::ErasedProc, TxProcId>& Ids() {
    static std::map<TxProcDetail::ErasedProc, TxProcId> ids;
    return ids;
}

}  // namespace

TxProcId TxProcDetail::Register(ErasedProc proc, const std::type_info& type) {
    if (proc == nullptr) return 0;
    auto found = Ids().find(proc);
    if (found != Ids().end()) {
        if (*Entries()[found->second - 1].type != type)
            throw TxCheckError("TxProcTable: one procedure registered with two types");
        return found->second;
    }
    Entries().push_back({proc, &type});
    // The size after the push: the first procedure gets id 1 and sits at index 0.
    TxProcId id = TxProcId(Entries().size());
    Ids().emplace(proc, id);
    return id;
}

TxProcDetail::ErasedProc TxProcDetail::Lookup(TxProcId id, const std::type_info& type) {
    // Every hook call looks its procedure up: the table is found once.
    static const std::vector<Entry>& entries = Entries();
    if (id == 0) return nullptr;
    if (id > entries.size()) throw TxCheckError("TxProcTable: unknown procedure id " + std::to_string(id));
    const Entry& entry = entries[id - 1];
    if (*entry.type != type)
        throw TxCheckError("TxProcTable: procedure " + std::to_string(id) + " has the type " + entry.type->name() +
                           ", not " + type.name());
    return entry.proc;
}
