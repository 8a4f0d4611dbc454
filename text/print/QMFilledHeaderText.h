#pragma once

// A header or footer laid out for a page area and kept from page to page:
// the copy of the header manager's text is made once (again only when that
// text or the area changed) and each page only puts its own texts into
// the fields. Making the copy afresh for every page copied the text
// through a stream, made its fonts again and laid it out anew.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QMRect.h"

class QMTxText;

// Puts `shown` in place of the `length` characters of the field at `at` of
// a header copy, as plain text in the field's character format: text put
// where a field was must not take the style of an object beside it (a
// field that follows at once would swallow it). The change in length.
int32_t QMReplaceHeaderField(QMTxText& copy, int32_t at, int32_t length, const std::string& shown);

class QMFilledHeaderText {
public:
    // The text a field of this type shows on the page being drawn.
    using FieldText = std::function<std::string(uint32_t fieldType)>;
    // Makes a copy of `source` laid out for `area`; the caller's.
    using MakeCopy = std::function<std::unique_ptr<QMTxText>(const QMRect& area)>;

    QMFilledHeaderText();
    ~QMFilledHeaderText();
    QMFilledHeaderText(const QMFilledHeaderText&) = delete;
    QMFilledHeaderText& operator=(const QMFilledHeaderText&) = delete;

    // A number that changes whenever the source text may have changed.
    using SourceVersion = std::function<uint64_t()>;

    // The copy for `area`, each field showing fieldText(type). Reads as a
    // copy made afresh and filled in field by field would.
    QMTxText& Fill(const SourceVersion& sourceVersion, const QMRect& area, const MakeCopy& makeCopy,
                   const FieldText& fieldText);

private:
    struct Field {
        int32_t offset;
        int32_t length;  // in the copy's characters (a field is two)
        uint32_t type;
        // What the field shows now; none while it is still the field.
        std::optional<std::string> shown;
    };
    void Rebuild(const SourceVersion& sourceVersion, const QMRect& area, const MakeCopy& makeCopy);

    std::unique_ptr<QMTxText> fCopy;
    uint64_t fSourceVersion = 0;
    QMRect fArea;
    std::vector<Field> fFields;
};
