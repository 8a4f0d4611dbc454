/*
 * Builds the program's font table on demand from a bound source and answers lookups in it. The
 * source and the table live together in one static object: SetSource replaces the first and drops
 * the second, and the next Get builds the table anew.
 */
#include "QMFontTable.h"

#include <algorithm>
#include <locale>
#include <memory>

namespace {

struct Program {
    QMFontTable::Source source;
    std::unique_ptr<QMFontTable> table;
};

// A static inside a function is made at its first use, so a source can be bound even while other
// files' globals are being initialised.
Program& TheProgram() {
    static Program program;
    return program;
}

std::string Upper(const std::string& name) {
    std::string upper = name;
    const auto& ctype = std::use_facet<std::ctype<char>>(std::locale());
    ctype.toupper(upper.data(), upper.data() + upper.size());
    return upper;
}

}  // namespace

// Names that differ only in case compare as equal, and std::sort leaves their order among
// themselves open.
QMFontTable::QMFontTable(std::vector<Entry> entries) : fEntries(std::move(entries)) {
    std::sort(fEntries.begin(), fEntries.end(),
              [](const Entry& a, const Entry& b) { return CompareFontNames(a.name, b.name); });
}

const QMFontTable& QMFontTable::Get() {
    Program& program = TheProgram();
    if (!program.table)
        program.table = std::make_unique<QMFontTable>(program.source ? program.source() : std::vector<Entry>());
    return *program.table;
}

void QMFontTable::SetSource(Source source) {
    Program& program = TheProgram();
    program.source = std::move(source);
    // This destroys the old table, so references and entry pointers obtained through an earlier
    // Get must not be used afterwards.
    program.table.reset();
}

int32_t QMFontTable::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < fEntries.size(); ++i)
        if (fEntries[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

const QMFontTable::Entry* QMFontTable::GetEntry(int32_t index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &fEntries[static_cast<size_t>(index)];
}

bool QMFontTable::CompareFontNames(const std::string& a, const std::string& b) {
    // std::string compares bytes as unsigned char, and a common prefix
    // puts the shorter first.
    return Upper(a) < Upper(b);
}
