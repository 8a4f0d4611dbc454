/*
 * Picks a field's text by its type: the page's label, today's date, or an empty string for other
 * types.
 */
#include "QMHeaderDisplayObject.h"

#include "QMHeaderMgr.h"
#include "QMMeasurement.h"
#include "QMMultiPageText.h"

std::string QMShortDateToday() { return GetTodayText(); }

std::string QMHeaderDisplayObject::GetText(int32_t pageIndex) {
    switch (fType) {
    case QMHeaderField::kPage:
        return fText.GetPageLabel(pageIndex);
    case QMHeaderField::kDate:
        return QMShortDateToday();
    default:
        return {};
    }
}
