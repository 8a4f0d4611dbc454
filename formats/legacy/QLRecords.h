#pragma once

// The record kinds of older (version-4) documents (see QLPackObject.h).
// Members are read in declaration order unless a comment says otherwise.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "QLPackObject.h"
#include "TxMemory.h"

// Clone support for the leaf classes.
template <class Self>
class QLRecord : public QLPackObject {
public:
    std::unique_ptr<QLPackObject> NewInstance() const override { return std::make_unique<Self>(); }
};

// A Typefill name (characters, locations, transitions).
class QLNameObject : public QLRecord<QLNameObject> {
public:
    void Unpack(QLPackStream& in) override;
};

// A paragraph style of the script.
class QLElement : public QLRecord<QLElement> {
public:
    void Unpack(QLPackStream& in) override;
    QLFontPackObject font;
    QLText returnKey;
    int32_t styleID = 0;
    int32_t paragraphStyleID = 0;
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;  // from the left edge
    int32_t spaceBefore = 0;
    int32_t shortcut = 0;  // low byte a character; high byte 'F' for a function key
    int32_t newPage = 0;
    int32_t spacing = 0;     // 1 single, 2 double, 3 triple
    int32_t paginateAs = 0;  // 1 + position of the element followed; 0 none
};

// The data of one paragraph.
class QLParDataObject : public QLRecord<QLParDataObject> {
public:
    void Unpack(QLPackStream& in) override;
    int32_t start = 0;
    int32_t end = 0;
    QLText sceneNumber;
    QLText bookmark;
    QLText label;
    int32_t value = 0;
};

// A macro or alias.
class QLMacroName : public QLRecord<QLMacroName> {
public:
    void Unpack(QLPackStream& in) override;
    QLText text;
    QLText element;
    QLText nextElement;
    QLText activateIn;
    QLText shortcut;
    QLText alias;
    int32_t aliasFlags = 0;
};

// A script-note type.
class QLNoteMarker : public QLRecord<QLNoteMarker> {
public:
    void Unpack(QLPackStream& in) override;
    char marker = 0;
    int32_t id = 0;
};

// One locked page.
class QLLockedDataObject : public QLRecord<QLLockedDataObject> {
public:
    void Unpack(QLPackStream& in) override;
    int32_t pageNumber = 0;
    int32_t levelIndex = 0;
    int32_t lockLevel = 0;
};

// One run of deleted text kept for revision marks.
class QLDeletionDataObject : public QLRecord<QLDeletionDataObject> {
public:
    void Unpack(QLPackStream& in) override;
    int32_t offset = 0;
    int32_t owner = 0;
};

// One dual-dialogue block.
class QLDualDialogObject : public QLRecord<QLDualDialogObject> {
public:
    void Unpack(QLPackStream& in) override;
    int32_t value = 0;
};

// One revision set.
class QLRevisionObject : public QLRecord<QLRevisionObject> {
public:
    void Unpack(QLPackStream& in) override;
    QMColor color;
    int32_t id = 0;
    int32_t style = 0;
};

// One line block of the title page.
class QLTitlePageObject : public QLRecord<QLTitlePageObject> {
public:
    void Unpack(QLPackStream& in) override;
    QLFontPackObject font;
    QLText text;
    QMRect rect;
};

// The head of an embedded object's data in the script text: its kind,
// 1 for a script-note anchor.
class QLEmbeddedRef : public QLRecord<QLEmbeddedRef> {
public:
    static constexpr int32_t kScriptNote = 1;
    void Unpack(QLPackStream& in) override;
    int32_t kind = 0;
};

// A script-note anchor's data: the note's text (an engine document file
// of its own), two anchor values and the note's window frame.
class QLScriptNoteEmbeddedRef : public QLRecord<QLScriptNoteEmbeddedRef> {
public:
    void Unpack(QLPackStream& in) override;
    int32_t kind = 0;
    // The note text's engine document file; none for an empty note.
    std::optional<TxBlockOwner> file;
    TxBlockRef File() const { return file ? file->Get() : 0; }
    int32_t firstValue = 0;   // handed on as a character
    int32_t secondValue = 0;  // its low byte, signed, handed on
    QMRect rect;
};

// A field of the page header (page number, date ...): the kind as stored,
// which the engine object's own type overrides, and the field's text.
class QLHeaderEmbeddedRef : public QLRecord<QLHeaderEmbeddedRef> {
public:
    void Unpack(QLPackStream& in) override;
    int32_t kind = 0;
    QLText text;
};

// MORE and CONT'D settings.
class QLMoreContinued : public QLRecord<QLMoreContinued> {
public:
    void Unpack(QLPackStream& in) override;
    QLFontPackObject font;
    std::array<int32_t, 4> shown{};
    std::array<QLTextField<32>, 4> texts{};
    int32_t numberedContinueds = 0;
};

// Page layout and scene-number settings.
class QLPageLayout : public QLRecord<QLPageLayout> {
public:
    void Unpack(QLPackStream& in) override;
    QLFontPackObject font;  // of the scene numbers
    int32_t headerOnFirstPage = 0;
    int32_t headerShown = 0;
    int32_t startingPage = 0;  // 1-based
    int32_t numbersLeft = 0;
    int32_t numbersRight = 0;
    int32_t leftPosition = 0;
    int32_t rightPosition = 0;
    int32_t topMargin = 0;
    int32_t bottomMargin = 0;
    int32_t markLocation = 0;
    int32_t leading = 0;
    int32_t headerMargin = 0;
    int32_t footerMargin = 0;
};

// The page header: an engine document file of its own.
class QLHeaderText : public QLRecord<QLHeaderText> {
public:
    void Unpack(QLPackStream& in) override;
    // The header's engine document file; none when the item held none.
    std::optional<TxBlockOwner> file;
    TxBlockRef File() const { return file ? file->Get() : 0; }
};

// Document colours.
class QLQuillmateData : public QLRecord<QLQuillmateData> {
public:
    void Unpack(QLPackStream& in) override;
    QMColor textColor;
    QMColor backgroundColor;
};

// Navigator settings, nested in the document preferences; not used.
class QLNavigatorPrefPack : public QLRecord<QLNavigatorPrefPack> {
public:
    void Unpack(QLPackStream& in) override;
};

// Document preferences: eleven slots, of which 2, 3, 4, 8 and 10 mean
// something (notes hidden, show all marks, revision mode, smart quotes,
// page breaks at sentence ends).
class QLDocumentPref : public QLRecord<QLDocumentPref> {
public:
    void Unpack(QLPackStream& in) override;
    std::array<int32_t, 11> slots{};
};
