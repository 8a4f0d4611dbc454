#pragma once

// A delegate token with four argument places. Arguments given as
// references are held as references: a token lives only on the stack of
// the entry point that made it. A registered token unregisters itself from
// its delegate when it ends, also when the edit throws.
//
// Stream form: the name, then each argument by its type: stream objects as
// records (a null one as an empty record), ranges as an int pair, bools,
// ints and strings as themselves, a memory block as its length and bytes,
// a colour as its three keyed integers.

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "QMBaseToken.h"
#include "QMColor.h"
#include "QMGenericRange.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMSPTextCommandDelegate.h"
#include "QMStreamFunctions.h"

namespace QMTokenArgs {

inline void Write(QMOStream& out, const QMStreamObject& object) { out.WriteObject(object); }
inline void Write(QMOStream& out, const QMGenericRange<int>& range) { out.WriteRange(range); }
inline void Write(QMOStream& out, bool value) { out.WriteBool(value); }
inline void Write(QMOStream& out, int32_t value) { out.WriteInt32(value); }
inline void Write(QMOStream& out, const std::string& text) { out.WriteString(text); }
inline void Write(QMOStream& out, const QMMemObject& block) { WriteMemObject(out, block); }
inline void Write(QMOStream& out, const QMColor& color) { WriteColor(out, color); }

}  // namespace QMTokenArgs

template <class A1, class A2 = QMNullStreamObject, class A3 = QMNullStreamObject, class A4 = QMNullStreamObject>
class QMSPTextDelegateToken : public QMBaseToken {
public:
    QMSPTextDelegateToken(std::string name, QMTokenForward forward, QMSPTextCommandDelegate* delegate, A1 a1,
                          A2 a2 = {}, A3 a3 = {}, A4 a4 = {})
        : QMBaseToken(std::move(name), forward), fArgs(a1, a2, a3, a4), fDelegate(delegate) {}
    ~QMSPTextDelegateToken() override {
        if (fRegistered) fDelegate->Unregister(*this);
    }
    QMSPTextDelegateToken(const QMSPTextDelegateToken&) = delete;
    QMSPTextDelegateToken& operator=(const QMSPTextDelegateToken&) = delete;

    // Without a delegate every edit runs; with one, what Register answers.
    bool Register() {
        if (fDelegate == nullptr) return true;
        fRegistered = fDelegate->Register(*this);
        return fRegistered;
    }

    void Write(QMOStream& out) const override {
        QMBaseToken::Write(out);
        std::apply([&](const auto&... args) { (QMTokenArgs::Write(out, args), ...); }, fArgs);
    }

    const auto& GetArgs() const { return fArgs; }

private:
    std::tuple<A1, A2, A3, A4> fArgs;
    QMSPTextCommandDelegate* fDelegate;  // not owned
    bool fRegistered = false;
};
