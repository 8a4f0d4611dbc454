/*
 * Hands both conversions to QMCodePage, adding nothing of its own.
 */
#include "QMUTF8Text.h"

#include "QMCodePage.h"

std::string ConvertToUTF8(std::string_view text) { return QMCodePage::ToUTF8(text); }

std::string ConvertFromUTF8(std::string_view text) { return QMCodePage::FromUTF8(text); }
