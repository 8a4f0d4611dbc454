/*
 * Builds codes from text or number; an empty fText makes GetText answer the value in decimal.
 */
#include "QMFourCharCode.h"

QMFourCharCode::QMFourCharCode(std::string_view text)
    : fText(text.substr(0, 4)), fCode(Pack(text)) {}

QMFourCharCode QMFourCharCode::QMFourCharCodeFromNumber(uint32_t number) {
    QMFourCharCode code;
    code.fCode = number;
    return code;
}

std::string QMFourCharCode::GetText() const {
    return fText.empty() ? std::to_string(fCode) : fText;
}
