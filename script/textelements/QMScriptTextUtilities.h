#pragma once

// Plain-text helpers over a script paragraph's text, with tab, carriage
// return and space as white space. Parsing a heading or a cue into the parts
// Typefill completes is QMSceneHeading and QMCharacterElement's
// (QMTypefillParsers.h).

#include <cstdint>
#include <string>

std::string TrimWhiteSpace(const std::string& text, bool bothEnds);
// The cue without its extension: up to the first "(".
std::string StripCharacterExtension(const std::string& text, bool trimEnd);
// The cue's extension, from the last "(".
std::string GetCharacterExtension(const std::string& text, bool trimEnd);
// A heading's location: after the first word, up to the last " -".
std::string GetHeadingLocation(const std::string& text, bool trimEnd);
// A heading's time of day: after the last " -".
std::string GetHeadingTimeOfDay(const std::string& text);
std::string GetFirstWord(const std::string& text, bool lettersOnly);
// A height (points) in pages and eighths of the default printer's page,
// as scene lengths are written ("1 3/8"); "0" for no height.
std::string FormatLengthOnPage(int32_t length);
