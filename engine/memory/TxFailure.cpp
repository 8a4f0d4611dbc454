#include "TxFailure.h"

#include <string>

#include "TxMemory.h"

TxUnhandledFailure::TxUnhandledFailure(int32_t failureCode, int32_t value)
    : QMException("Text engine failure " + std::to_string(failureCode) + " outside every failure frame", kTxErrNoFrame),
      fFailureCode(failureCode),
      fValue(value) {}

TxCheckError::TxCheckError(const std::string& message) : QMException(message, 0) {}

namespace {

// No frame is waiting: tell the manager's procedures, then hand the failure
// to the program's top-level handler as an exception of the program's
// failure family. The process goes on.
[[noreturn]] void FailWithoutFrame(TxMemoryGlobals* manager, int32_t code, int32_t value) {
    if (manager != nullptr) {
        manager->lastError = int32_t(code);
        if (manager->noFrameProc) manager->noFrameProc(manager);
        else if (manager->raiseProc) manager->raiseProc(kTxErrNoFrame, 0);
    }
    throw TxUnhandledFailure(code, value);
}

}  // namespace

void TxPushFailureFrame(TxMemoryGlobals* manager, TxFailureFrame* frame) {
    frame->next = manager->failureChain;
    manager->failureChain = frame;
    manager->lastError = 0;
    manager->secondFailureValue = 0;
}

void TxPopFailureFrame(TxMemoryGlobals* manager) {
    if (manager->failureChain == nullptr) FailWithoutFrame(manager, kTxErrNoFrame, 0);
    manager->failureChain = manager->failureChain->next;
}

void TxRaiseFailure(TxMemoryGlobals* manager, int32_t code, int32_t value) {
    if (manager == nullptr || manager->failureChain == nullptr) FailWithoutFrame(manager, code, value);
    manager->lastError = code;
    manager->failureValue = value;
    manager->failureChain = manager->failureChain->next;
    throw TxFailure(code, value);
}

int32_t TxRaiseUnlessExpected(TxMemoryGlobals* manager, int32_t expected, int32_t code) {
    if (code != 0 && code != expected) TxRaiseFailure(manager, code, 0);
    return code;
}

void TxSetFailureInfo(TxMemoryGlobals* manager, int32_t code, int32_t value, int32_t secondValue) {
    manager->lastError = code;
    if (manager->failureValue == 0) manager->failureValue = value;
    if (manager->secondFailureValue == 0) manager->secondFailureValue = secondValue;
}

int32_t TxIoResult(int32_t result) { return int32_t(uint32_t(result) & 0xFFFFu); }

void TxRaiseCurrent(int32_t code, int32_t value) { TxRaiseFailure(TxCurrentMemory(), code, value); }

void TxFailureDetail::Unlink(TxMemoryGlobals* manager, TxFailureFrame* frame) {
    // The frame is unlinked by the raise that reached it; anything else
    // passing through (a C++ exception that is not an engine failure)
    // leaves it linked, possibly under inner frames it never popped.
    for (TxFailureFrame* f = manager->failureChain; f != nullptr; f = f->next) {
        if (f == frame) {
            manager->failureChain = frame->next;
            return;
        }
    }
}

void TxFailureDetail::RecordOutOfMemory(TxMemoryGlobals* manager) { manager->lastError = kTxErrOutOfMemory; }
