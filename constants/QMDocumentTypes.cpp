/*
 * Turns a document's type text into its kind by exact comparison, Unknown otherwise.
 */
#include "QMDocumentTypes.h"

QMDocumentKind DocumentKindFromName(std::string_view name) {
    if (name == QMDocumentTypes::kScript)
        return QMDocumentKind::Script;
    if (name == QMDocumentTypes::kText)
        return QMDocumentKind::Text;
    return QMDocumentKind::Unknown;
}
