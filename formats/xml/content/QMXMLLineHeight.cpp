#include "QMXMLLineHeight.h"

#include "QMStyleSheetID.h"
#include "QMTxText.h"
#include "TxNamedStyles.h"

int32_t QMLineHeightOfStyle(QMTxText& text, const QMStyleSheetID& id) {
    TxStyleInfo style{};
    if (id.GetStyleID() == 0 || !TxGetNamedStyle(text.GetEngineDocument(), id.GetStyleID(), &style)) return 0;
    return style.ascent + style.descent;
}
