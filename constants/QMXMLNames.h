#pragma once

// Element and attribute names of the document format (.qmx, .qmxt) that more
// than one reader or writer uses. The format's own nodes keep their further
// names with them.

#include <cstdint>
#include <string_view>

namespace QMXMLNames {

// The root element of every document and template, and its attributes.
inline constexpr std::string_view kRoot = "Quillmate";
inline constexpr std::string_view kDocumentType = "DocumentType";
inline constexpr std::string_view kTemplate = "Template";
inline constexpr std::string_view kVersion = "Version";
// The version the writer writes, and the one a reader assumes when it finds
// no root element.
inline constexpr int32_t kFormatVersion = 2;

// "Type" names an element's or paragraph's element name, a tab stop's kind
// and a script note's type, depending on the element that carries it.
inline constexpr std::string_view kType = "Type";

// Element settings: one per element type of the script.
inline constexpr std::string_view kElementSettings = "ElementSettings";
inline constexpr std::string_view kParagraphSpec = "ParagraphSpec";
inline constexpr std::string_view kBehavior = "Behavior";
inline constexpr std::string_view kPaginateAs = "PaginateAs";
inline constexpr std::string_view kShortcut = "Shortcut";
inline constexpr std::string_view kReturnKey = "ReturnKey";

// Attributes of a font spec, on whatever element holds it.
inline constexpr std::string_view kFont = "Font";
inline constexpr std::string_view kSize = "Size";
inline constexpr std::string_view kStyle = "Style";
inline constexpr std::string_view kColor = "Color";
inline constexpr std::string_view kBackground = "Background";
inline constexpr std::string_view kRevisionID = "RevisionID";
inline constexpr std::string_view kAdornmentStyle = "AdornmentStyle";

// Attributes of a paragraph spec; each is written only when the
// paragraph descriptor marks it valid.
inline constexpr std::string_view kAlignment = "Alignment";
inline constexpr std::string_view kSpacing = "Spacing";
inline constexpr std::string_view kSpaceBefore = "SpaceBefore";
inline constexpr std::string_view kLeading = "Leading";
inline constexpr std::string_view kLeftIndent = "LeftIndent";
inline constexpr std::string_view kRightIndent = "RightIndent";
inline constexpr std::string_view kFirstIndent = "FirstIndent";
inline constexpr std::string_view kStartsNewPage = "StartsNewPage";

// Text content: a paragraph, a run of text inside it, and the element under
// which a text document keeps its text.
inline constexpr std::string_view kParagraph = "Paragraph";
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kContent = "Content";

// Attributes of a script paragraph besides "Type"; each is written only when
// its text is not empty.
inline constexpr std::string_view kNumber = "Number";
inline constexpr std::string_view kBookmark = "Bookmark";
inline constexpr std::string_view kLabel = "Label";

// Tab stops: the set, one stop, and the stop's position ("Type" is its kind).
inline constexpr std::string_view kTabstops = "Tabstops";
inline constexpr std::string_view kTabstop = "Tabstop";
inline constexpr std::string_view kPosition = "Position";

// Attributes of a script note besides "Color" and "Type"; the note's own text
// follows them.
inline constexpr std::string_view kName = "Name";
inline constexpr std::string_view kDateTime = "DateTime";
inline constexpr std::string_view kDateModified = "DateModified";

}  // namespace QMXMLNames
