/*
 * Rebuilds the drop-down's entries from the active text display each time the menu is about to
 * show, so the list follows the script as it is then. A click on the button and a chosen entry
 * both end in the fRun callback given to the constructor, which receives just a command number. An
 * entry therefore stands for a position in the list, not for the bookmark itself.
 */
#include "QPBookmarksButton.h"

#include <QMenu>

#include <algorithm>

#include "QMCommandIDs.h"
#include "QMDisplayMgr.h"
#include "QMParDataFinder.h"
#include "QMParDataObject.h"
#include "QMSPTxTextBase.h"
#include "QMTextDisplay.h"
#include "QPConvert.h"

QPBookmarksButton::QPBookmarksButton(std::function<void(int32_t)> run, QWidget* parent)
    : QToolButton(parent), fRun(std::move(run)) {
    setObjectName(QStringLiteral("BookmarksButton"));
    setText(QStringLiteral("Bookmarks"));
    setToolTip(QStringLiteral("Bookmarks"));
    setAutoRaise(true);
    fMenu = new QMenu(this);
    fMenu->setObjectName(QStringLiteral("BookmarksMenu"));
    setMenu(fMenu);
    setPopupMode(QToolButton::MenuButtonPopup);
    connect(fMenu, &QMenu::aboutToShow, this, [this] { FillMenu(); });
    connect(this, &QToolButton::clicked, this, [this] { fRun(QMCommandIDs::kBookmarks); });
}

void QPBookmarksButton::FillMenu() {
    fMenu->clear();
    QMDisplayMgr* displays = QMDisplayMgr::Instance();
    QMTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    // Only a script has bookmarks: for anything else the menu stays empty
    // and does not open.
    if (!display || !dynamic_cast<QMSPTxText*>(display->GetTextInterface())) return;
    QMParDataFinder bookmarks;
    bookmarks.Build(QMParDataKind::kBookmark, display);
    const auto& records = bookmarks.GetRecords();
    const int count = std::min<int>(int(records.size()), kMostBookmarks);
    for (int i = 0; i < count; ++i) {
        // "&" in a name is a letter, not an access key.
        QString name = QPToQString(records[size_t(i)].GetName());
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The number is the record's index added to kFirstBookmark: the third bookmark runs
        // kFirstBookmark + 2. The cap on count ends the range at kFirstBookmark + 99.
        const int32_t command = QMCommandIDs::kFirstBookmark + i;
        fMenu->addAction(name, this, [this, command] { fRun(command); });
    }
    if (count == 0) fMenu->addAction(QString::fromLatin1(kNoBookmarks))->setEnabled(false);
}
