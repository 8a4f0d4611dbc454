#pragma once

// Private to the engine file: what the save and read loops share with the
// standard item handlers.

#include <cstdint>
#include <cstring>
#include <vector>

#include "TxFileFormat.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxNumberPacking.h"

namespace TxFileRead {

// A handler that keeps asking to be called again stops here instead of
// hanging the save or read.
inline constexpr int kTxMaxHandlerCalls = 1 << 16;

// Offers a code to the error filter of the handler list; answers the code
// that survives (0: go on).
int32_t FilterCode(TxDocRef document, const std::vector<TxFileHandler>& list, int32_t code, bool reading);
// The same, raising a code that survives.
void Check(TxDocRef document, const std::vector<TxFileHandler>& list, int32_t code, bool reading, int32_t key);

// The handlers of a save or read: the whole table, or the handlers of the
// given keys in the order given.
std::vector<TxFileHandler> HandlerList(TxGlobals* globals, const int16_t* keys, int32_t keyCount);
const TxFileHandler* FindHandler(const std::vector<TxFileHandler>& list, int32_t key);

// Unpacks a name stored as one byte run into a field of `size` bytes. A
// document that keeps 16-bit text (second attribute 0x4000) stored it as
// 16-bit units, which are made 8-bit; the field keeps its first `size`
// bytes either way.
enum class TxNameForm { Narrow, Wide };
void UnpackName(TxPacker* p, void* field, int32_t size, TxNameForm form);
TxNameForm NameFormOf(TxDocRef document);

// Fails the read with the bad-format code.
[[noreturn]] void BadFormat(TxDocRef document, int32_t key);

// The engine settings kTxKeySettings stores, compared between a file and the
// running engine.
bool SameSettings(const TxGlobals& a, const TxGlobals& b);

// Which of a document's items were handled: its line records
// (kTxKeyLineRecords) and its block text (kTxKeyBlockText).
struct ItemsSeen {
    bool lines = false;
    bool text = false;
};

// Whether completing a document tells the program through its notify handler.
enum class NotifyProgram : uint8_t { No, Yes };

// After a document's last item: brings what was read into a consistent
// state (whatever the bytes said) and completes it. Answers
// kTxFileBadFormat when the items read contradict each other, else 0.
int32_t PostProcess(TxDocRef document, ItemsSeen seen, NotifyProgram notify, const std::vector<TxFileHandler>& list);

// A block's elements as a vector, and a vector put back as a block's whole
// contents: the read fixes record lists up as plain vectors.
template <class Rec>
std::vector<Rec> ListOf(TxBlockRef list) {
    std::vector<Rec> out(size_t(TxGetBlockCount(list)));
    for (size_t i = 0; i < out.size(); ++i) TxGetElement(list, int32_t(i), &out[i]);
    return out;
}

template <class Rec>
void StoreList(TxBlockRef list, const std::vector<Rec>& records) {
    TxSetBlockCount(list, int32_t(records.size()));
    if (records.empty()) return;
    TxBlockLock lock(list);
    std::memcpy(lock.Data(), records.data(), records.size() * sizeof(Rec));
}

}  // namespace TxFileRead
