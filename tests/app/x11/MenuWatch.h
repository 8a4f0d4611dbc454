#pragma once

// Watches for the next popup menu of the program: notes its entries (text,
// checked, enabled) and where it opened, then has xdotool press the keys
// into it (real key events into the open menu).

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include "QPAppX11Support.h"

namespace qmtest {

struct MenuEntry {
    QString text;
    bool checked = false;
    bool separator = false;
    bool enabled = true;
};

class MenuWatch : public QObject {
public:
    explicit MenuWatch(QStringList keys) : fKeys(std::move(keys)) {
        fTimer.setInterval(30);
        QObject::connect(&fTimer, &QTimer::timeout, this, [this] { Look(); });
        fTimer.start();
    }
    // The menu was seen, answered and closed.
    bool Answered() const {
        return WaitFor([this] { return seen && QApplication::activePopupWidget() == nullptr; });
    }
    QStringList Texts() const {
        QStringList texts;
        for (const MenuEntry& entry : entries) texts.push_back(entry.separator ? QStringLiteral("-") : entry.text);
        return texts;
    }

    bool seen = false;
    QPoint shownAt;
    std::vector<MenuEntry> entries;

private:
    void Look() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (seen || menu == nullptr || !menu->isVisible()) return;
        seen = true;
        fTimer.stop();
        shownAt = menu->pos();
        for (QAction* action : menu->actions())
            entries.push_back({action->text(), action->isChecked(), action->isSeparator(), action->isEnabled()});
        QProcess::startDetached(QStringLiteral("xdotool"),
                                QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} +
                                    fKeys);
        // A menu the keys did not close (an entry missing) is closed
        // later, so that the test fails rather than waits.
        QTimer::singleShot(5000, menu, [menu] { menu->close(); });
    }
    QStringList fKeys;
    QTimer fTimer;
};

}  // namespace qmtest
