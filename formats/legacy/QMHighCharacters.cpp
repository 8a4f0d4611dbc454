/*
 * Rewrites high bytes in place, reading a zero table entry as having no counterpart.
 */
#include "QMHighCharacters.h"

#include "QMHighCharTable.h"

void TranslateHighCharacters(std::string& text) {
    for (char& c : text) {
        // Where char is signed, a high byte would otherwise compare as negative and be skipped.
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x80) continue;
        const uint8_t mapped = QMHighCharTable()[byte - 0x80];
        c = mapped != 0 ? static_cast<char>(mapped) : kQMHighCharacterReplacement;
    }
}
