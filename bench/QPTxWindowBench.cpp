// The text window under a real (virtual) X server: a key press handed to
// the window as Qt delivers it, through the text and the engine, to the
// window's repaint of what changed; and a repaint of the whole window at
// 100%. The script is plain text of about 30 or 120 pages (54 lines a page
// at 60 characters) in Courier Prime on the Qt device at 72 dots per inch.
// The time per key must stay flat with the script's length.
//
// Run it under a virtual X server: xvfb-run -a build-bench/bench/qp_text_window_bench

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "QMStartup.h"
#include "QMCoreStartupBindings.h"
#include "QMRangeSpec.h"
#include "QMTxText.h"
#include "QMUndoHistory.h"
#include "QMUndoMgrFactory.h"
#include "QPGraphicsPlatform.h"
#include "QPPlatformBindings.h"
#include "QPTxWindow.h"
#include "TxGraphicsPlatform.h"

#include "ScriptWords.h"

namespace {

std::string ScriptOfPages(int pages) {
    ScriptWords words;
    std::string text;
    const size_t length = size_t(pages) * 54 * 60;
    while (text.size() < length) text += "INT. KITCHEN - NIGHT\r" + words(40) + ".\rMARY\r" + words(15) + ".\r";
    return text;
}

// The program's services, the engine on Qt and a shown, focused window over
// the script with the caret in its middle.
class WindowOverScript {
public:
    explicit WindowOverScript(int pages) {
        QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&fPlatform);
        QMStartupBindings bindings = QMCoreStartupBindings();
        QPBindPlatformServices(bindings);
        fStartup = std::make_unique<QMStartup>(bindings);
        fUndo = QMUndoMgrFactory::MakeUndoMgr();
        fText = std::make_unique<QMTxText>(fUndo.get(), nullptr);
        fText->InsertTextRaw(ScriptOfPages(pages), QMRangeSpec::QMRangeSpecAtOffset(0));
        fText->SetViewRect(QMRect(36, 36, 540, 20000));
        const int32_t middle = fText->GetTextLength() / 2;
        fText->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(middle), QMRedraw::kNo);
        window.resize(800, 600);
        window.PlugText(fText.get());
        window.show();
        window.setFocus();
        QApplication::processEvents();
        window.ScrollToSelection();
        window.Redraw();
        window.repaint();
    }
    ~WindowOverScript() {
        window.PlugText(nullptr);
        fText.reset();
        fUndo.reset();
        fStartup.reset();
        TxSetGraphicsPlatform(nullptr);
    }

    QPTxWindow window;

private:
    QPGraphicsPlatform fPlatform{72};
    std::unique_ptr<QMStartup> fStartup;
    std::unique_ptr<QMUndoHistory> fUndo;
    std::unique_ptr<QMTxText> fText;
};

void BM_KeyToRepaintedWindow(benchmark::State& state) {
    WindowOverScript over(int(state.range(0)));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    for (auto _ : state) {
        QCoreApplication::sendEvent(&over.window, &key);
        // The window paints what the key changed, now.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeyToRepaintedWindow)->Arg(30)->Arg(120)->Unit(benchmark::kMicrosecond);

void BM_RepaintWholeWindow(benchmark::State& state) {
    WindowOverScript over(120);
    for (auto _ : state) {
        over.window.Redraw();
        over.window.repaint();
    }
}
BENCHMARK(BM_RepaintWholeWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("DISPLAY") ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
