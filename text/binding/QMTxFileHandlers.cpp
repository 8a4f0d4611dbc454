/*
 * Maps text and substitutes fonts while a document is read. The engine reaches the two handlers
 * through the table QMInstallFileHandlers fills. The text handler lets the engine's reader store
 * an item, then maps the characters it added in place, and records in gTextReadUnmapped whether
 * mapping was skipped. The notification handler passes font records on to QMSubstituteFont, which
 * changes the record and marks the text.
 */
#include "QMTxFileHandlers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "QMFontMappingMgr.h"
#include "QMFontTable.h"
#include "QMHighCharTable.h"
#include "TxBlockText.h"
#include "TxDocument.h"
#include "TxFileFormat.h"
#include "TxFontInfo.h"
#include "TxInvalidate.h"
#include "TxMemory.h"
#include "TxTextBlock.h"
#include "TxTextForm.h"

namespace {

// The first byte of a name field holds the length, which leaves one byte less for characters.
constexpr size_t kLongestFaceName = kTxFontNameBytes - 1;

// The block that holds the offset and the characters it has now; a block
// that only ends at the offset does not hold it (the item starts a new one).
// -1 and 0 when no block holds it yet.
int32_t CharactersOfBlockAt(TxDocRef document, int32_t offset, int32_t* index) {
    *index = -1;
    const int32_t count = TxGetTextBlockCount(document);
    for (int32_t i = 0; i < count; ++i) {
        const TxTextBlock block = TxGetTextBlock(document, i);
        if (offset < block.start || offset >= block.end) continue;
        *index = i;
        return block.text != 0 ? TxGetBlockCount(block.text) : 0;
    }
    return 0;
}

std::string FaceName(const TxFontInfo& font) {
    // A length byte above the limit is cut to it, so the copy does not run past the name field.
    const size_t length = std::min<size_t>(font.faceName[0], kLongestFaceName);
    return std::string(reinterpret_cast<const char*>(font.faceName + 1), length);
}

}  // namespace

int32_t QMReadTextItem(TxDocRef document, int32_t key, TxBlockRef data, int32_t* value, void* parameter,
                       int32_t* length) {
    int32_t index = -1;
    // Counted before the read, since old and new characters cannot be told apart afterwards: with
    // 100 here and 140 after, 40 characters from position 100 are mapped.
    const int32_t before = CharactersOfBlockAt(document, *value, &index);
    const int32_t read = TxStandardReadHandler(document, key, data, value, parameter, length);
    if ((TxGetTextForm(document) & kTxCharacterSetBits) == kTxCharacterSetThisCodePage) {
        gTextReadUnmapped = true;
        return read == 1 ? 1 : 0;
    }
    gTextReadUnmapped = false;
    // Only the characters this item brought are mapped: a block filled by
    // several items must not have its earlier characters mapped twice.
    const int32_t after = CharactersOfBlockAt(document, *value, &index);
    if (index >= 0 && after > before) {
        const TxTextBlock block = TxGetTextBlock(document, index);
        TxBlockLock text(block.text);
        TxMapHighChars(TxGetGlobals(document), text.As<uint8_t>() + before, after - before, QMHighCharTable().data());
    }
    return read == 1 ? 1 : 0;
}

int32_t QMReadFontItem(TxDocRef document, int32_t, TxBlockRef data, int32_t*, void* parameter, int32_t*) {
    if (TxGetOwner(document) == nullptr || static_cast<int32_t>(data) != kTxReadNotifyFont || parameter == nullptr)
        return 1;
    QMSubstituteFont(document, *static_cast<TxFontInfo*>(parameter));
    return 1;
}

void QMSubstituteFont(TxDocRef document, TxFontInfo& font) {
    const QMFontTable& fonts = QMFontTable::Get();
    std::string name = FaceName(font);
    // Courier and Times give way to these faces even when they are installed themselves, so both
    // tests must come before the one that returns early.
    if (name == "Courier" && fonts.HasFont("Courier Quillmate")) {
        name = "Courier Quillmate";
    } else if (name == "Times" && fonts.HasFont("Times New Roman")) {
        name = "Times New Roman";
    } else if (fonts.HasFont(name)) {
        return;
    }
    // The mapping also sees a name chosen above; without a manager the name stays as it is.
    if (QMFontMappingMgr* mapping = QMFontMappingMgr::Instance()) name = mapping->MapFontName(name);
    name.resize(std::min(name.size(), kLongestFaceName));
    // Clearing the whole field leaves no tail of a longer earlier name behind the new one.
    std::memset(font.altName, 0, sizeof font.altName);
    font.altName[0] = static_cast<uint8_t>(name.size());
    std::memcpy(font.altName + 1, name.data(), name.size());
    font.fontFlags |= kTxFontUseAlternate;
    font.value134 = 0;
    font.languageSelector = kTxLanguageThisCodePage;
    TxInvalidateText(document, 0, TxGetTextLength(document));
}

void QMInstallFileHandlers(TxGlobals* globals) {
    TxSetFileHandler(globals, kTxKeyBlockText, &QMReadTextItem, nullptr, nullptr, nullptr);
    TxSetFileHandler(globals, kTxKeyNotify, &QMReadFontItem, nullptr, nullptr, nullptr);
}
