/*
 * Wraps the split, swap and view-mode commands as command objects that pass running and menu state
 * on to a QMSplitLayout. The layout decides which ids it knows; for others the factory answers an
 * empty command.
 */
#include "QMSplitViewCommandFactory.h"

#include "QMCommandUIObject.h"
#include "QMSplitLayout.h"

namespace {

class SplitLayoutCommand : public QMCommandImp {
public:
    SplitLayoutCommand(int32_t commandID, QMSplitLayout& layout) : fCommandID(commandID), fLayout(layout) {}
    // False also when the command ran but changed nothing.
    bool Execute() override { return fLayout.DoCommand(fCommandID); }
    bool UpdateCommandUI(QMCommandUIObject& item) override {
        const QMSplitCommandState state = fLayout.UpdateCommand(fCommandID);
        item.Enable(state.enabled);
        item.SetCheck(state.checked);
        return true;
    }

private:
    int32_t fCommandID;
    // Held by reference: the layout must outlive the command.
    QMSplitLayout& fLayout;
};

}  // namespace

QMCommand QMSplitViewCommandFactory::CreateCommand(int32_t commandID, QMSplitLayout& layout) {
    if (!layout.UpdateCommand(commandID).known) return QMCommand();
    return QMCommand(new SplitLayoutCommand(commandID, layout));
}
