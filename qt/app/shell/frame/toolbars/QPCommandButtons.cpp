#include "QPCommandButtons.h"

#include <QAction>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QPConvert.h"
#include "QPMenuResource.h"

namespace {

// The commands whose text says what the button does now: Lock Pages
// becomes Lock "A" Pages once pages are locked, ScriptNotes says whether
// it shows or hides the notes. Other buttons keep their own short label.
constexpr int32_t kTextFollowsCommand[] = {QMCommandIDs::kLockPages, QMCommandIDs::kScriptNotes};

// A menu text as a button's: no access keys, no shortcut after a tab.
QString ButtonText(const std::string& text) {
    QString label = QPToQString(text);
    if (const int tab = label.indexOf(QLatin1Char('\t')); tab >= 0) label.truncate(tab);
    label.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    label.remove(QLatin1Char('&'));
    label.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return label.trimmed();
}

// A button as the route's update sees it.
class ButtonItem : public QMCommandUIObjectImp {
public:
    ButtonItem(QAction* action, QWidget* widget, int32_t command)
        : fAction(action), fWidget(widget), fCommand(command) {}
    void SetText(const std::string& text) override { fText = text; }
    std::string GetText() const override { return fText; }
    void Enable(bool enabled) override {
        if (fAction) fAction->setEnabled(enabled);
        if (fWidget) fWidget->setEnabled(enabled);
    }
    void SetCheck(bool checked) override {
        if (!fAction) return;
        fAction->setCheckable(true);
        fAction->setChecked(checked);
    }
    void SetRadio(bool on) override { SetCheck(on); }
    int32_t GetCommandId() const override { return fCommand; }

private:
    QAction* fAction;
    QWidget* fWidget;
    int32_t fCommand;
    std::string fText;
};

constexpr const char* kOwnLabelProperty = "qmOwnLabel";

}  // namespace

QString QPCommandMenuLabel(int32_t command) {
    static const std::map<int32_t, QString> labels = [] {
        std::map<int32_t, QString> found;
        for (const QPMenuEntry& entry : QPClassicMenu()) {
            if (entry.command <= 0 || found.count(entry.command)) continue;
            QString text = QString::fromLatin1(entry.label);
            text = text.left(text.indexOf(QLatin1Char('\t')) < 0 ? text.size() : text.indexOf(QLatin1Char('\t')));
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
    auto button = std::make_shared<ButtonItem>(action, widget, command);
    QMCommandUIObject item(button);
    update(command, item);
    if (!action || std::find(std::begin(kTextFollowsCommand), std::end(kTextFollowsCommand), command) ==
                       std::end(kTextFollowsCommand))
        return;
    // The button's own label comes back when no command sets one (the
    // script with the locked pages closed).
    if (!action->property(kOwnLabelProperty).isValid()) action->setProperty(kOwnLabelProperty, action->text());
    const QString text = ButtonText(button->GetText());
    action->setText(text.isEmpty() ? action->property(kOwnLabelProperty).toString() : text);
}
