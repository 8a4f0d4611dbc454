#pragma once

// A text window on the program's real start-up (the engine on the Qt device,
// the pane timer on the event loop, the undo manager), showing a text of
// numbered lines, placed at a known screen point and given the keyboard.
// xdotool sends it real key, button and wheel events through the X server.

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>

#include "QMCoreStartupBindings.h"
#include "QMProgramRangeSpecs.h"
#include "QMStartup.h"
#include "QMTxText.h"
#include "QMUndoHistory.h"
#include "QMUndoMgrFactory.h"
#include "QPAppX11Support.h"
#include "QPGraphicsPlatform.h"
#include "QPPlatformBindings.h"
#include "QPQuillmateApp.h"
#include "QPTxWindow.h"
#include "TxGraphicsPlatform.h"

namespace qmtest {

inline QMStartupBindings WindowBindings() {
    QMStartupBindings bindings = QMCoreStartupBindings();
    QPBindPlatformServices(bindings);
    QPBindApplication(bindings);
    return bindings;
}

class TextWindowFixture : public testing::Test {
protected:
    static constexpr int kLeft = 100;
    static constexpr int kTop = 100;

    void SetUp() override {
        if (!gHaveServer) GTEST_SKIP() << "needs xvfb-run and xdotool";
        // The engine draws on the Qt device at 72 dots per inch (a point a
        // pixel at 100%), with the program's screenplay faces.
        QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&platform);
        startup = std::make_unique<QMStartup>(WindowBindings());
        undo = QMUndoMgrFactory::MakeUndoMgr();
        text = std::make_unique<QMTxText>(undo.get(), nullptr);
        window = std::make_unique<QPTxWindow>();
    }
    void TearDown() override {
        window.reset();
        text.reset();
        undo.reset();
        startup.reset();
        TxSetGraphicsPlatform(nullptr);
    }

    // Lines "Line 1 of the text." ... laid out in a page area `pageWidth` wide.
    void Show(int width, int height, int lines = 3, int pageWidth = 360) {
        std::string chars;
        for (int i = 1; i <= lines; ++i) chars += "Line " + std::to_string(i) + " of the text.\r";
        chars.pop_back();
        text->InsertTextRaw(chars, QMRangeSpec::QMRangeSpecAtOffset(0));
        text->SetViewRect(QMRect(10, 10, pageWidth, 20000));
        text->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
        window->setGeometry(kLeft, kTop, width, height);
        window->PlugText(text.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        window->activateWindow();
        window->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 30000));
        ASSERT_TRUE(WaitFor([this] { return window->hasFocus(); }));
    }

    std::string Chars() {
        return text->GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    std::pair<int, int> Selection() {
        const QMGenericRange<int> range = text->GetSelectionRange();
        return {range.GetStart(), range.GetEnd()};
    }
    QString WindowId() const { return QString::number(window->winId()); }
    // Runs xdotool with the window's id put for "W" and waits for the
    // events it sent to arrive.
    void Send(QStringList arguments) {
        for (QString& argument : arguments)
            if (argument == QStringLiteral("W")) argument = WindowId();
        Xdotool(arguments);
        Settle();
    }
    static void Settle(int ms = 150) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The character rectangle in window pixels.
    QRect CharRect(int offset) {
        const QMRect rect = text->GetCharRect(QMCoords::kScrolled, QMScaled::kYes, QMTextPosition(offset));
        return QRect(rect.x, rect.y, rect.width, rect.height);
    }
    int DarkPixels(const QRect& rect) {
        const QImage shown = window->grab().toImage();
        int dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                dark += shown.valid(x, y) && shown.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        return dark;
    }

    QPGraphicsPlatform platform{72};
    std::unique_ptr<QMStartup> startup;
    std::unique_ptr<QMUndoHistory> undo;
    std::unique_ptr<QMTxText> text;
    std::unique_ptr<QPTxWindow> window;
};

}  // namespace qmtest
