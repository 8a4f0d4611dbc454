#pragma once

// Watches for the next popup menu of the program: notes its entries (text,
// checked, enabled) and where it opened, then has xdotool press the keys
// into it (real key events into the open menu).

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <functional>

#include "QPAppX11Support.h"

namespace qmtest {

struct MenuEntry {
    QString text;
    bool checked = false;
    bool separator = false;
    bool enabled = true;
    // The colour of the entry's swatch icon; invalid without an icon.
    QColor swatch;
};

class MenuWatch : public QObject {
public:
    explicit MenuWatch(QStringList keys)
        : MenuWatch([keys](QMenu&) { return QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys; }) {}
    // What xdotool is told once the menu shows, made from the menu (a
    // click on one of its entries, say).
    explicit MenuWatch(std::function<QStringList(QMenu&)> answer) : fAnswer(std::move(answer)) {
        fTimer.setInterval(30);
        QObject::connect(&fTimer, &QTimer::timeout, this, [this] { Look(); });
        fTimer.start();
    }
    // xdotool's words for a click on the entry of that text.
    static QStringList ClickOn(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->text() == text) {
                const QPoint at = menu.mapToGlobal(menu.actionGeometry(action).center());
                return {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                        QStringLiteral("click"), QStringLiteral("1")};
            }
        return {QStringLiteral("key"), QStringLiteral("Escape")};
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
            entries.push_back({action->text(), action->isChecked(), action->isSeparator(), action->isEnabled(),
                               action->icon().isNull() ? QColor() : action->icon().pixmap(16, 16).toImage().pixelColor(8, 8)});
        QProcess::startDetached(QStringLiteral("xdotool"), fAnswer(*menu));
        // A menu the keys did not close (an entry missing) is closed
        // later, so that the test fails rather than waits.
        QTimer::singleShot(5000, menu, [menu] { menu->close(); });
    }
    std::function<QStringList(QMenu&)> fAnswer;
    QTimer fTimer;
};

}  // namespace qmtest
