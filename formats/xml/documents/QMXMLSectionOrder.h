#pragma once

// The sections of a document file, each a direct child element of the
// root, in the order they are written and read. Reading finds each by
// name, so a file's own order does not matter; a section that occurs twice
// is read from its first occurrence.

#include <array>
#include <string_view>

namespace QMXMLSectionOrder {

inline constexpr std::string_view kContent = "Content";

// A text document's sections, and the first part of a script's.
inline constexpr std::array<std::string_view, 8> kTextWrite = {
    kContent,    "Watermarking", "HeaderAndFooter", "SpellCheckIgnoreLists",
    "PageLayout", "WindowState",  "TextState",       "UserDocumentData"};
// The page comes first, so that the content is laid out on it once.
inline constexpr std::array<std::string_view, 8> kTextRead = {
    "PageLayout",            "HeaderAndFooter", kContent,   "Watermarking",
    "SpellCheckIgnoreLists", "WindowState",     "TextState", "UserDocumentData"};

// A script's own sections, after the text part. "ElementSettings" stands
// for the run of one element per entry of the element list.
inline constexpr std::array<std::string_view, 16> kScriptWrite = {
    "ElementSettings", "TitlePage",  "UnanchoredScriptNotes", "Typefill",
    "MoresAndContinueds", "LockedPages", "Revisions",         "DeletedText",
    "SplitState",      "Macros",     "Actors",                "Cast",
    "SceneNumberOptions", "CastList", "CharacterHighlighting", "CharacterNavigatorPreferences"};

// Read before the text part: the elements come first so that the content
// finds its paragraphs' elements. The note types of earlier files are read
// but never written.
inline constexpr std::array<std::string_view, 2> kScriptReadFirst = {"ElementSettings", "ScriptNoteDefinitions"};
// Read after the text part, in this order.
inline constexpr std::array<std::string_view, 15> kScriptReadAfter = {
    "TitlePage",     "UnanchoredScriptNotes", "Typefill",     "MoresAndContinueds",
    "LockedPages",   "Revisions",             "DeletedText",  "SplitState",
    "Macros",        "Actors",                "Cast",         "SceneNumberOptions",
    "CastList",      "CharacterHighlighting", "CharacterNavigatorPreferences"};

}  // namespace QMXMLSectionOrder
