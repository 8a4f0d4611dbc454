#pragma once

// The sections that keep what a writer builds up beside the script's text:
// "Typefill", "Macros", "Actors", "Cast", "CastList",
// "CharacterHighlighting" and "CharacterNavigatorPreferences", made for one
// read or write of a script document; null for any other name.

#include <memory>
#include <string_view>

class QMSPDocument;
class QMXMLSection;

std::unique_ptr<QMXMLSection> CreateScriptListSection(QMSPDocument& script, std::string_view name);
