#pragma once

// The commands that show, hide and switch the navigator: Show/Hide
// Navigator (33908) flips it and names itself after what it would do; the
// Scene, ScriptNote and Character Navigator commands (33909 to 33911) show
// it when hidden and open their tab.

#include <cstdint>
#include <memory>
#include <string>

#include "QMCommandImp.h"

class QMFloatingPalette;

class QMHideShowPaletteCommand : public QMCommandImp {
public:
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;
    virtual QMFloatingPalette* GetPalette() = 0;
    virtual std::string GetHideText() = 0;
    virtual std::string GetShowText() = 0;
};

class QMShowHideNavigatorCommand : public QMHideShowPaletteCommand {
public:
    QMFloatingPalette* GetPalette() override;
    std::string GetHideText() override { return "Hide &Navigator"; }
    std::string GetShowText() override { return "Show &Navigator"; }
};

// Shows the navigator on one of its tabs.
class QMShowNavigatorTabCommand : public QMCommandImp {
public:
    explicit QMShowNavigatorTabCommand(std::string tab) : fTab(std::move(tab)) {}
    bool Execute() override;

private:
    std::string fTab;
};

// The command object of a navigator command id; null for any other id.
std::unique_ptr<QMCommandImp> QMCreateNavigatorCommand(int32_t commandID);
