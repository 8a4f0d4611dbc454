#pragma once

// What drawing reads of a script's revision tracking: how each revision set
// looks, which one is being typed, and how the writer chose to show them.
// The script's revision manager (in the production records) answers it.

#include <cstdint>
#include <optional>

#include "QMColor.h"

// How the text of one revision set is drawn.
struct QMRevisionLook {
    int32_t id = 0;
    QMColor color;
    // Bit n sets style attribute n.
    int32_t style = 0;
};

// Display modes.
inline constexpr int32_t kQMRevisionsByPage = 1;

class QMRevisionView {
public:
    virtual ~QMRevisionView() = default;
    // The set being typed; none when there is none.
    virtual std::optional<QMRevisionLook> GetActiveLook() const = 0;
    virtual std::optional<QMRevisionLook> FindLook(int32_t id) const = 0;
    virtual bool GetRevisionMode() const = 0;
    virtual bool GetShowAllSets() const = 0;
    virtual bool GetShowAllMarks() const = 0;
    // kQMRevisionsByPage: each page shows the revisions of its highest set.
    virtual int32_t GetDisplayMode() const = 0;
};

// What typing in a paragraph takes from its element: the element's
// paragraph style and the style bits of its font (bit n: attribute n).
struct QMElementTyping {
    int32_t styleID = 0;
    int32_t styleBits = 0;
};

// A text whose runs carry revision ids (the script's text): its revision
// sets, the comparison flag, the revision id a line's margin mark will
// show, the revision id of the page that holds an offset, the element
// typing follows and the highlight of a speaking character.
class QMRevisionSource {
public:
    virtual ~QMRevisionSource() = default;
    virtual const QMRevisionView& GetRevisionView() const = 0;
    // Set for a text that shows the result of a script comparison.
    virtual bool IsComparison() const = 0;
    virtual int32_t GetPendingRevisionID() const = 0;
    virtual void SetPendingRevisionID(int32_t id) = 0;
    // The id of the set of the page's highest revision level, or -1.
    virtual int32_t GetPageRevisionID(int32_t offset) const = 0;
    // The element of the paragraph at the caret; none when it has none.
    virtual std::optional<QMElementTyping> GetElementTypingAt(int32_t /*caret*/) { return std::nullopt; }
    // For text of a speech (cue, parenthetical, dialogue): the highlight
    // colour of the character who speaks it; none when not highlighted.
    virtual std::optional<QMColor> GetSpeakerHighlightAt(int32_t /*offset*/) { return std::nullopt; }
};
