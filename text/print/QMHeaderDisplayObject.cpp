#include "QMHeaderDisplayObject.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "QMHeaderMgr.h"
#include "QMMultiPageText.h"

namespace {

std::locale UserLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

}  // namespace

std::string QMShortDateToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    text.imbue(UserLocale());
    text << std::put_time(&local, "%x");
    return text.str();
}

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
