/*
 * Builds the Format tool bar and links it to the command route through two callbacks. Pressing a
 * button calls `run` with the button's command id. In the other direction, UpdateButtons wraps
 * each button in a command UI object and hands it to fUpdate, which sets its state. The id is
 * stored on the QAction itself, so the update pass needs no table of its own.
 */
#include "QPToolbarManager.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

#include <memory>

#include "QMCommandUIObject.h"
#include "QPCommandUIObject.h"
#include "QPHighlighterButton.h"

namespace {

struct Button {
    int32_t command;
    const char* label;
};

// The Format bar's buttons before the highlighter.
constexpr Button kFormatButtons[] = {
    {32909, "B"}, {32910, "I"}, {32911, "U"}, {32922, "S"}, {32993, "Aa"},
};
// Runs parallel to kFormatButtons: the constructor reads both with one index, so a button added
// there needs its tip at the same place here.
constexpr const char* kFormatTips[] = {"Bold", "Italic", "Underline", "Strikeout", "Toggle Case"};

// The highlighter drop-down as the route's update sees it: enabled or not.
class HighlighterItem : public QMCommandUIObjectImp {
public:
    // Holds a reference only, so the button must outlive the item; UpdateButtons makes a new item
    // for each pass.
    explicit HighlighterItem(QWidget& button) : fButton(button) {}
    void SetText(const std::string&) override {}
    std::string GetText() const override { return {}; }
    void Enable(bool enabled) override { fButton.setEnabled(enabled); }
    int32_t GetCommandId() const override { return QPHighlighterButton::kHighlighter; }

private:
    QWidget& fButton;
};

}  // namespace

QPToolbarManager::QPToolbarManager(QMainWindow& frame, std::function<void(int32_t)> run,
                                   std::function<void(int32_t, QMCommandUIObject&)> update)
    : fUpdate(std::move(update)) {
    fFormat = new QToolBar(QStringLiteral("Format"), &frame);
    fFormat->setObjectName(QStringLiteral("FormatToolbar"));
    for (size_t i = 0; i < std::size(kFormatButtons); ++i) {
        QAction* action = fFormat->addAction(QString::fromLatin1(kFormatButtons[i].label));
        action->setToolTip(QString::fromLatin1(kFormatTips[i]));
        QPCommandUIObject::SetCommandId(*action, kFormatButtons[i].command);
        const int32_t command = kFormatButtons[i].command;
        // The lambda keeps its own copies of `run` and the command, because the constructor's
        // arguments are gone when a button is pressed.
        QObject::connect(action, &QAction::triggered, fFormat, [run, command] { run(command); });
    }
    fHighlighter = new QPHighlighterButton(run, fFormat);
    fFormat->addWidget(fHighlighter);
    frame.addToolBar(Qt::TopToolBarArea, fFormat);
    fFormat->hide();
}

QToolBar* QPToolbarManager::FindToolbar(int32_t toggleCommand) const {
    return toggleCommand == kFormatToggle ? fFormat : nullptr;
}

bool QPToolbarManager::HandleCommand(int32_t commandID) {
    // Both ends belong to the range: 33983 and 33992 are taken here, while 33993 answers false and
    // is left to the caller.
    if (commandID < kFirstToggle || commandID > kLastToggle) return false;
    // FIXME: the other nine bars arrive with their buttons.
    if (QToolBar* bar = FindToolbar(commandID)) bar->setVisible(!bar->isVisible());
    return true;
}

bool QPToolbarManager::UpdateToolbarToggle(int32_t commandID, QMCommandUIObject& item) const {
    if (commandID < kFirstToggle || commandID > kLastToggle) return false;
    const QToolBar* bar = FindToolbar(commandID);
    item.Enable(true);
    item.SetCheck(bar && bar->isVisible());
    return true;
}

void QPToolbarManager::UpdateButtons() {
    // isVisible is also false while the frame itself is hidden, so no state is asked for then.
    if (!fFormat->isVisible()) return;
    for (QAction* action : fFormat->actions()) {
        const int32_t command = QPCommandUIObject::CommandIdOf(*action);
        // Id 0 means the action carries no command to ask about; the highlighter, which is a
        // widget, gets its own item after the loop.
        if (command == 0) continue;
        QMCommandUIObject item(std::make_shared<QPCommandUIObject>(*action));
        fUpdate(command, item);
    }
    QMCommandUIObject highlighter(std::make_shared<HighlighterItem>(*fHighlighter));
    fUpdate(QPHighlighterButton::kHighlighter, highlighter);
}
