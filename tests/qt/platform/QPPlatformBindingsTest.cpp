#include "QPPlatformBindings.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include "QMAlert.h"
#include "QMColor.h"
#include "QMDialogTypes.h"
#include "QMMessageBoxAlerts.h"
#include "QPDialogFactory.h"
#include "QMCoreStartupBindings.h"
#include "QMStartup.h"
#include "QPClipboard.h"
#include "QPDragAndDropManager.h"
#include "QMFontMappingMgr.h"
#include "QMFontTable.h"
#include "QMGraphics.h"
#include "QMOffscreenGraphicsFactory.h"
#include "QPGraphicsFactory.h"
#include "QPImageFactory.h"
#include "QPUserLiason.h"

TEST(QPPlatformBindings, StartupUsesTheWindowLayerAndThePalette) {
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(0, 128, 255));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(10, 20, 30));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(200, 100, 0));
    QApplication::setPalette(palette);
    {
        QMStartupBindings bindings = QMCoreStartupBindings();
        QPBindPlatformServices(bindings);
        QMStartup startup(bindings);
        EXPECT_NE(dynamic_cast<QPUserLiason*>(QMUserLiason::Instance()), nullptr);
        EXPECT_NE(dynamic_cast<QPClipboard*>(QMClipboardImp::Instance()), nullptr);
        EXPECT_NE(QPDragAndDropManager::Instance(), nullptr);
        EXPECT_EQ(QMColor::WindowColor(), QMColor(0, 32896, 65535));
        EXPECT_EQ(QMColor::WindowTextColor(), QMColor(10 * 257, 20 * 257, 30 * 257));
        EXPECT_EQ(QMColor::HighlightColor(), QMColor(200 * 257, 100 * 257, 0));
    }
    EXPECT_EQ(QMUserLiason::Instance(), nullptr);
    EXPECT_EQ(QMClipboardImp::Instance(), nullptr);
    EXPECT_EQ(QPDragAndDropManager::Instance(), nullptr);
    QApplication::setPalette(saved);
    // The reader is gone with the start-up: refreshing falls back to defaults.
    QMColor::RefreshSystemColors();
    EXPECT_EQ(QMColor::WindowColor(), QMColor(QMColor::DefaultSystemColor(QMSystemColorKind::kWindow)));
}

// On the off-screen platform no one could answer a question: the alerts
// stay the core's null objects, which answer Cancel without showing
// anything (a shown box would wait for ever).
TEST(QPPlatformBindings, WithoutAWindowSystemQuestionsAnswerCancel) {
    ASSERT_FALSE(QPHasWindowSystem());
    QMStartupBindings bindings = QMCoreStartupBindings();
    QPBindPlatformServices(bindings);
    QMStartup startup(bindings);
    EXPECT_EQ(dynamic_cast<QPDialogFactory*>(QMDialogFactory::Instance()), nullptr);
    EXPECT_EQ(ShowAlert("Delete the scene?", "", kQMAlertButtonsOKCancel, QuestionDialogType()), kQMAlertCancel);
    EXPECT_EQ(ShowAlert("Save?", "", kQMAlertButtonsYesNoCancel, QuestionDialogType()), kQMAlertCancel);
    EXPECT_EQ(ShowMessageBoxAlert("Replace?", "", kQMAlertButtonsYesNo, WarningDialogType(), 0, "", ""),
              kQMAlertCancel);
    EXPECT_EQ(ShowThreeButtonDialog("Unomit", "Restore?", "", "Yes", "No", "Delete"), kQMThreeButtonEscape);
}

// Program code draws on Qt surfaces, with the note-flag images, and fonts
// count as installed by the families fontconfig lists, from start-up until
// teardown.
TEST(QPPlatformBindings, ProgramCodeDrawsOnQtSurfacesWithTheInstalledFonts) {
    {
        QMStartupBindings bindings = QMCoreStartupBindings();
        QPBindPlatformServices(bindings);
        QMStartup startup(bindings);
        EXPECT_NE(dynamic_cast<QPGraphicsFactory*>(QMGraphicsFactory::Instance()), nullptr);
        EXPECT_NE(dynamic_cast<QPOffscreenGraphicsFactory*>(QMOffscreenGraphicsFactory::Instance()), nullptr);
        ASSERT_NE(QPImageFactory::Instance(), nullptr);
        EXPECT_NE(QPImageFactory::Instance()->GetBitmap(3), nullptr);
        EXPECT_TRUE(QMFontTable::Get().HasFont("Courier Prime"));
        EXPECT_EQ(QMMapFontName("Courier Prime"), "Courier Prime");
        EXPECT_EQ(QMMapFontName("No Such Face"), "Courier Quillmate");
        EXPECT_NE(QMGraphics().GetImp(), nullptr);
        // Off-screen the dialogs stay the core's: no progress dialog shows.
        EXPECT_EQ(QMDialogFactory::Instance()->CreateProgressDialog("Saving", true, true), nullptr);
    }
    EXPECT_EQ(QMGraphicsFactory::Instance(), nullptr);
    EXPECT_EQ(QPImageFactory::Instance(), nullptr);
    EXPECT_FALSE(QMFontTable::Get().HasFont("Courier Prime"));
}
