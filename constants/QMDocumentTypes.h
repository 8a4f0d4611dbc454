#pragma once

// The two values of a document's "DocumentType" root attribute. Any other
// value, letter case included, names no known kind of document.

#include <string_view>

namespace QMDocumentTypes {

inline constexpr std::string_view kScript = "Script";
inline constexpr std::string_view kText = "Text";

}  // namespace QMDocumentTypes

enum class QMDocumentKind { Unknown, Script, Text };

QMDocumentKind DocumentKindFromName(std::string_view name);
