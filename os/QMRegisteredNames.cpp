/*
 * Numbers names by their position in a list that only grows and is never reordered, so a number
 * stays tied to its name until the process ends.
 */
#include "QMRegisteredNames.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr uint32_t kFirstNumber = 0xC000;
constexpr uint32_t kLastNumber = 0xFFFF;

std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

uint32_t QMRegisteredNames::Register(std::string_view name) {
    if (name.empty()) return 0;
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (SameName(names[i], name)) return kFirstNumber + static_cast<uint32_t>(i);
    }
    // With 16384 names stored the size passes 0x3FFF and a new name is refused, since its number
    // would be 0x10000; a name already in the table was answered above.
    if (names.size() > kLastNumber - kFirstNumber) return 0;
    names.emplace_back(name);
    return kFirstNumber + static_cast<uint32_t>(names.size() - 1);
}

std::string QMRegisteredNames::NameOf(uint32_t number) {
    const auto& names = Names();
    if (number < kFirstNumber || number - kFirstNumber >= names.size()) return {};
    return names[number - kFirstNumber];
}
