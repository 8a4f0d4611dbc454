#include "QMTxCommands.h"

#include <cstdlib>

#include "QMCommandUIObject.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMTxText.h"

QMTxCommand::QMTxCommand(QMTextInterface* text)
    : fText(dynamic_cast<QMTxText*>(text)), fHandler(fText) {}

bool QMFontMenuCommand::Execute() { return Handler().SetFontName(fName); }

bool QMFontMenuCommand::UpdateCommandUI(QMCommandUIObject& item) {
    Handler().UpdateFontName(item, fName);
    return true;
}

bool QMFontSizeMenuCommand::Execute() { return Handler().SetFontSize(fSize); }

bool QMFontSizeMenuCommand::UpdateCommandUI(QMCommandUIObject& item) {
    Handler().UpdateFontSize(item, std::atoi(fSize.c_str()));
    return true;
}

bool QMColorMenuCommand::Execute() { return Handler().SetTextColor(fColor); }

bool QMColorMenuCommand::UpdateCommandUI(QMCommandUIObject& item) {
    Handler().UpdateTextColor(item, fColor);
    return true;
}

bool QMHiliteColorMenuCommand::Execute() { return Handler().SetBackgroundColor(fColor); }

bool QMHiliteColorMenuCommand::UpdateCommandUI(QMCommandUIObject& item) {
    Handler().UpdateBackgroundColor(item, fColor);
    return true;
}

bool QMSpaceBeforeMenuCommand::Execute() { return Handler().SetSpaceBeforeLines(fLines); }

bool QMSpaceBeforeMenuCommand::UpdateCommandUI(QMCommandUIObject& item) {
    Handler().UpdateSpaceBeforeLines(item, fLines);
    return true;
}

namespace {

struct ZoomItem {
    int32_t id;
    int32_t percent;
};

constexpr ZoomItem kZoomItems[] = {{33670, 75},  {33671, 90},  {33672, 100}, {33673, 125}, {33674, 150},
                                   {33675, 175}, {33677, 200}, {33678, 250}, {33679, 300}};

}  // namespace

int32_t QMScalingMenuCommand::PercentOfCommand(int32_t commandID) {
    for (const ZoomItem& item : kZoomItems)
        if (item.id == commandID) return item.percent;
    return 0;
}

bool QMScalingMenuCommand::Execute() {
    if (fText == nullptr || fPercent <= 0) return false;
    fText->SetZoom(fPercent);
    if (auto* engineText = dynamic_cast<QMTxText*>(fText)) engineText->CenterPageInView();
    fText->InvalidateView();
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    center->PostNamedMessage(QMNotificationNames::kAppearanceChanged, fWindow);
    center->PostNamedMessage(QMNotificationNames::kCheckMaxScroll, fText->AsSender());
    return true;
}

bool QMScalingMenuCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(fText != nullptr && fPercent > 0);
    item.SetCheck(fText != nullptr && fText->GetZoom() == fPercent);
    return true;
}
