#pragma once

// Gives a variable a value for one scope and its old value back when the
// scope ends, however it ends (a return or an exception).
//
//   const QMScopedValue<bool> finishing(gFinishing, true);

template <typename T>
class QMScopedValue {
public:
    QMScopedValue(T& value, T now) : fValue(value), fSaved(value) { fValue = now; }
    ~QMScopedValue() { fValue = fSaved; }
    QMScopedValue(const QMScopedValue&) = delete;
    QMScopedValue& operator=(const QMScopedValue&) = delete;

private:
    T& fValue;
    T fSaved;
};
