#pragma once

// The platform's side of one numbered text (see QMStringResource).

#include <cstdint>
#include <string>

class QMStringResourceImp {
public:
    explicit QMStringResourceImp(int32_t number) : fNumber(number) {}
    virtual ~QMStringResourceImp() = default;
    QMStringResourceImp(const QMStringResourceImp&) = delete;
    QMStringResourceImp& operator=(const QMStringResourceImp&) = delete;

    // The text of the number; the empty text when there is none.
    virtual std::string GetString() const = 0;

    int32_t GetNumber() const { return fNumber; }

private:
    int32_t fNumber;
};
