/*
 * Looks up a style's line height by its style ID.
 */
#include "QMXMLLineHeight.h"

#include "QMStyleSheetID.h"
#include "QMTxText.h"

int32_t QMLineHeightOfStyle(QMTxText& text, const QMStyleSheetID& id) {
    return text.GetSpaceBeforeLineHeightOfStyle(id.GetStyleID());
}
