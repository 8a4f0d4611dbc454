/*
 * Pairs a chosen value with a text: Execute applies the value, and UpdateCommandUI passes the same
 * value to the matching update, so that a menu item shows whether the text already has it. Fonts,
 * sizes, colours and blank lines go through the command handler, while the zoom acts on the text
 * interface itself and then posts notifications.
 */
#include "QMTxCommands.h"

#include <cstdlib>

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMTxText.h"

// The cast gives null for a null or non-engine text. The handler is built from fText, so fText has
// to stay declared before fHandler.
QMTxCommand::QMTxCommand(QMTextInterface* text)
    : fText(dynamic_cast<QMTxText*>(text)), fHandler(fText) {}

bool QMFontMenuCommand::Execute() { return Handler().SetFontName(fName); }

bool QMFontMenuCommand::UpdateCommandUI(QMCommandUIObject& item) {
    Handler().UpdateFontName(item, fName);
    return true;
}

bool QMFontSizeMenuCommand::Execute() { return Handler().SetFontSize(fSize); }

bool QMFontSizeMenuCommand::UpdateCommandUI(QMCommandUIObject& item) {
    // The size is kept as a string but compared as a number: "12" gives 12, and a string that does
    // not begin with a number gives 0.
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

constexpr ZoomItem kZoomItems[] = {
    {QMCommandIDs::kZoom75, 75},   {QMCommandIDs::kZoom90, 90},   {QMCommandIDs::kZoom100, 100},
    {QMCommandIDs::kZoom125, 125}, {QMCommandIDs::kZoom150, 150}, {QMCommandIDs::kZoom175, 175},
    {QMCommandIDs::kZoom200, 200}, {QMCommandIDs::kZoom250, 250}, {QMCommandIDs::kZoom300, 300}};

}  // namespace

int32_t QMScalingMenuCommand::PercentOfCommand(int32_t commandID) {
    for (const ZoomItem& item : kZoomItems)
        if (item.id == commandID) return item.percent;
    // An unknown identifier gives 0, a percentage that Execute refuses and UpdateCommandUI shows
    // as disabled.
    return 0;
}

bool QMScalingMenuCommand::Execute() {
    if (fText == nullptr || fPercent <= 0) return false;
    fText->SetZoom(fPercent);
    // Centring comes after SetZoom so that it works with the new zoom; a text that is no QMTxText
    // skips it.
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
