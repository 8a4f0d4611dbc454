#pragma once

// Failure frames. Inside the engine a failure is a TxFailure exception that
// carries the numeric code; a failure frame is a scope that catches it. Code
// that holds locks releases them through RAII objects (TxBlockLock) while the
// exception passes, so no routine needs its own frame only to unlock.
//
//   int32_t code = TxCatchFailure(manager, [&] {
//       TxBlockLock lock(block);      // unlocked on the way out either way
//       ... calls that may raise ...
//   });
//   if (code != 0) ... recover or TxRaiseFailure(manager, code, value) ...
//
// A failure raised while no frame is linked goes to the manager's no-frame
// procedure or its raise procedure (with kTxErrNoFrame), and then reaches the
// program's top-level error handler as a TxUnhandledFailure (a QMException);
// it never ends the process.

#include <cstdint>
#include <exception>
#include <new>
#include <string>

#include "QMException.h"
#include "TxFailureCodes.h"
#include "TxTypes.h"

class TxMemoryGlobals;

// The engine-internal failure. Only failure frames catch it.
class TxFailure : public std::exception {
public:
    TxFailure(int32_t code, int32_t value) : fCode(code), fValue(value) {}
    const char* what() const noexcept override { return "text engine failure"; }
    int32_t Code() const { return fCode; }
    int32_t Value() const { return fValue; }

private:
    int32_t fCode;
    int32_t fValue;
};

// A failure that found no frame, handed to the program's top-level handler.
// GetCode() is 522; GetFailureCode() is the code that was raised.
class TxUnhandledFailure : public QMException {
public:
    TxUnhandledFailure(int32_t failureCode, int32_t value);
    int32_t GetFailureCode() const { return fFailureCode; }
    int32_t GetFailureValue() const { return fValue; }

private:
    int32_t fFailureCode;
    int32_t fValue;
};

// A broken rule inside the engine: a Check() that failed, an invalid block
// reference, a block disposed while locked (when lock checks are on).
class TxCheckError : public QMException {
public:
    explicit TxCheckError(const std::string& message);
};

// The caller-owned frame record: the link to the next outer frame and a
// reserved word. It holds no jump buffer: TxCatchFailure unwinds with C++
// exceptions, so destructors run on the way out.
struct TxFailureFrame {
    TxFailureFrame* next = nullptr;
    int32_t reserved = 0;
};

// Links the frame in as the innermost and clears the last error and the
// second failure value.
void TxPushFailureFrame(TxMemoryGlobals* manager, TxFailureFrame* frame);
// Unlinks the innermost frame on the normal path. With no frame linked this
// is a failure with no frame.
void TxPopFailureFrame(TxMemoryGlobals* manager);

// Delivers a failure: with a frame linked, records the code as the last
// error and the value as the failure value, unlinks the frame and throws
// TxFailure to it. Without a frame, see the comment at the top. Never returns.
[[noreturn]] void TxRaiseFailure(TxMemoryGlobals* manager, int32_t code, int32_t value);

// Raises code unless it is 0 or the expected one; returns code.
int32_t TxRaiseUnlessExpected(TxMemoryGlobals* manager, int32_t expected, int32_t code);

// Records the code, and fills each failure value only where it is still 0.
void TxSetFailureInfo(TxMemoryGlobals* manager, int32_t code, int32_t value, int32_t secondValue);

// A platform file result as the engine's 16-bit code (its low 16 bits).
int32_t TxIoResult(int32_t result);

// The manager that engine code without a manager at hand (the geometry
// utilities) reports failures to: the most recently started one still alive.
TxMemoryGlobals* TxCurrentMemory();

// Raises through the current manager, or throws TxUnhandledFailure when no
// manager exists.
[[noreturn]] void TxRaiseCurrent(int32_t code, int32_t value);

namespace TxFailureDetail {
// Unlinks `frame` if it is still linked (the normal path, or a C++
// exception that is no engine failure passing through).
void Unlink(TxMemoryGlobals* manager, TxFailureFrame* frame);
void RecordOutOfMemory(TxMemoryGlobals* manager);
}  // namespace TxFailureDetail

// Runs body under a failure frame. Returns 0 when it completed, else the
// failure code; std::bad_alloc becomes 256. Other exceptions pass through.
template <class Body>
int32_t TxCatchFailure(TxMemoryGlobals* manager, Body&& body) {
    TxFailureFrame frame;
    TxPushFailureFrame(manager, &frame);
    try {
        body();
    } catch (const TxFailure& failure) {
        TxFailureDetail::Unlink(manager, &frame);
        return failure.Code();
    } catch (const std::bad_alloc&) {
        TxFailureDetail::Unlink(manager, &frame);
        TxFailureDetail::RecordOutOfMemory(manager);
        return kTxErrOutOfMemory;
    } catch (...) {
        TxFailureDetail::Unlink(manager, &frame);
        throw;
    }
    TxPopFailureFrame(manager);
    return 0;
}
