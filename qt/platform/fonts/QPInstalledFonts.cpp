/*
 * Asks fontconfig for the family names and spacing of the installed fonts and folds them into a
 * map, which merges duplicate names and leaves the entries sorted by name. The result is empty
 * when fontconfig cannot start or gives no list.
 */
#include "QPInstalledFonts.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>

#include "QMCodePage.h"

namespace {

constexpr int32_t kModern = 0x30;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

}  // namespace

std::vector<QMFontTable::Entry> QPInstalledFontFamilies() {
    if (!FcInit()) return {};
    std::unique_ptr<FcPattern, PatternDeleter> all(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> wanted(FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, all.get(), wanted.get()));
    if (!fonts) return {};
    // One entry a family name, modern when any of its fonts is monospaced.
    std::map<std::string, int32_t> families;
    for (int i = 0; i < fonts->nfont; ++i) {
        // Stays proportional when the font states no spacing, since a failed lookup leaves the
        // variable alone.
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(fonts->fonts[i], FC_SPACING, 0, &spacing);
        FcChar8* family = nullptr;
        // A font can carry several family names, so the index runs until there is no match.
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
            // A new name starts at 0, and a later proportional font does not clear the mark.
            int32_t& bits = families[QMCodePage::FromUTF8(reinterpret_cast<const char*>(family))];
            if (spacing == FC_MONO) bits = kModern;
        }
    }
    std::vector<QMFontTable::Entry> entries;
    for (const auto& [name, family] : families) entries.push_back({name, family});
    return entries;
}
