/*
 * Keeps, for each distance from a trigger's end, the set of bytes found there, so that most typed
 * text can be ruled out without comparing aliases. Build must fill the sets before Match can
 * accept anything.
 */
#include "QMMacroParser.h"

#include <cctype>
#include <cstring>

namespace {

void Add(std::bitset<256>& set, unsigned char c, bool fold) {
    set.set(c);
    if (fold && std::isalpha(c)) set.set(static_cast<unsigned char>(std::toupper(c)));
}

}  // namespace

QMMacroParser& QMMacroParser::Instance() {
    static QMMacroParser parser;
    return parser;
}

void QMMacroParser::Build(const QMMacroList& macros, bool force) {
    // Only the list's address is compared, so a list edited in place needs force to be taken in.
    if (!force && fBuiltFrom == &macros) return;
    fBuiltFrom = &macros;
    for (auto& set : fPossible) set.reset();
    fFinal.reset();
    for (const QMMacroObject& macro : macros) {
        const std::string& trigger = macro.GetAlias();
        if (trigger.empty()) continue;
        const bool fold = !macro.HasAliasFlag(QMMacroObject::kMatchCase);
        const size_t n = trigger.size();
        for (size_t k = 0; k < n && k < kDepth; ++k) {
            unsigned char v = static_cast<unsigned char>(trigger[n - 1 - k]);
            if (fold && std::isalpha(v)) v = static_cast<unsigned char>(std::tolower(v));
            Add(fPossible[k], v, fold);
        }
        Add(fFinal, static_cast<unsigned char>(trigger[n - 1]), fold);
    }
}

bool QMMacroParser::Match(const QMMacroList& macros, const std::string& candidate,
                          const QMMacroObject*& found) const {
    found = nullptr;
    const size_t length = candidate.size();
    if (length == 0 || length > kDepth) return false;
    for (size_t k = 0; k < length; ++k) {
        const unsigned char b = static_cast<unsigned char>(candidate[length - 1 - k]);
        // Places are tested independently: triggers "ab" and "cd" also let "ad" through, with
        // found left null. True therefore means only that a trigger is still possible.
        if (!fPossible[k].test(b)) return false;
        if (k == 0 && fFinal.test(b)) found = QMFindMacroByAlias(macros, candidate);
    }
    return true;
}

bool QMIsAliasWordBreak(unsigned char c) {
    static const char kBreaks[] = " \n\t/~#^&*()=+{}[]|`\"@\x93\x94\x96\x97\r!,.;?";
    return c != 0 && std::memchr(kBreaks, c, sizeof kBreaks - 1) != nullptr;
}
