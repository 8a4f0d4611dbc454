/*
 * Gives command buttons the wording of the menus and the state the command route reports. Labels
 * come from a table built once, at the first request, from the classic menu. For the state, an
 * action, a widget or both are wrapped in an item and handed to the update function, whose Enable
 * and SetCheck calls then land on them.
 */
#include "QPCommandButtons.h"

#include <QAction>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "QMCommandUIObject.h"
#include "QPMenuResource.h"

namespace {

// A button as the route's update sees it.
class ButtonItem : public QMCommandUIObjectImp {
public:
    ButtonItem(QAction* action, QWidget* widget, int32_t command)
        : fAction(action), fWidget(widget), fCommand(command) {}
    // Texts from the route are dropped, so a button keeps its own.
    void SetText(const std::string&) override {}
    std::string GetText() const override { return {}; }
    void Enable(bool enabled) override {
        if (fAction) fAction->setEnabled(enabled);
        if (fWidget) fWidget->setEnabled(enabled);
    }
    void SetCheck(bool checked) override {
        if (!fAction) return;
        // Has to come before setChecked, which Qt ignores on an action that is not checkable.
        fAction->setCheckable(true);
        fAction->setChecked(checked);
    }
    void SetRadio(bool on) override { SetCheck(on); }
    int32_t GetCommandId() const override { return fCommand; }

private:
    QAction* fAction;
    QWidget* fWidget;
    int32_t fCommand;
};

}  // namespace

QString QPCommandMenuLabel(int32_t command) {
    static const std::map<int32_t, QString> labels = [] {
        std::map<int32_t, QString> found;
        for (const QPMenuEntry& entry : QPClassicMenu()) {
            // The first entry with a given command decides its label.
            if (entry.command <= 0 || found.count(entry.command)) continue;
            QString text = QString::fromLatin1(entry.label);
            text = text.left(text.indexOf(QLatin1Char('\t')) < 0 ? text.size() : text.indexOf(QLatin1Char('\t')));
            // A doubled ampersand stands for a real one, so it is parked as another character
            // while the single mnemonic marks go. "&Save && Close...\tCtrl+S" ends as "Save &
            // Close".
            text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
            text.remove(QLatin1Char('&'));
            text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
            while (text.endsWith(QLatin1Char('.'))) text.chop(1);
            found[entry.command] = text.trimmed();
        }
        return found;
    }();
    const auto known = labels.find(command);
    return known == labels.end() ? QString() : known->second;
}

void QPUpdateCommandButton(int32_t command, QAction* action, QWidget* widget, const QPCommandUpdate& update) {
    QMCommandUIObject item(std::make_shared<ButtonItem>(action, widget, command));
    update(command, item);
}
