#include "QPPlatformBindings.h"

#include <QGuiApplication>
#include <memory>
#include <string>

#include "QMDirectoryFactory.h"
#include "QMExitHandlers.h"
#include "QMFontTable.h"
#include "QMFormatAssistantRun.h"
#include "QMLog.h"
#include "QMStartupBindings.h"
#include "QPAdjustLockedPageDlg.h"
#include "QPApplicationLauncher.h"
#include "QPBookmarksDlg.h"
#include "QPClipboard.h"
#include "QPHttpRequestFactory.h"
#include "QPCommonDialogFactory.h"
#include "QPContextMenu.h"
#include "QPDeprecatedDialogFactory.h"
#include "QPDragAndDropManager.h"
#include "QPElementsDialog.h"
#include "QPDialogFactory.h"
#include "QPEventLoopActionFactory.h"
#include "QPGraphicsFactory.h"
#include "QPGraphicsPlatform.h"
#include "QPImageFactory.h"
#include "QPInstalledFonts.h"
#include "QPFormatAssistantFactory.h"
#include "QPCharacterDialogs.h"
#include "QPHighlightCharactersDlg.h"
#include "QPKeyringSecretStore.h"
#include "QPMoreContinuedsDlg.h"
#include "QPPageLayoutDialog.h"
#include "QPPDFFactory.h"
#include "QPPrintFactory.h"
#include "QPRevisionsDlg.h"
#include "QPFormatPrompts.h"
#include "QPSaveAsPDFDialog.h"
#include "QPSceneNumbersDialog.h"
#include "QPSystemColors.h"
#include "QPTxGraphics.h"
#include "QPTxPrinter.h"
#include "QPUserLiason.h"
#include "QPWatermarkDlg.h"
#include "TxGraphicsPlatform.h"

namespace {

// The engine measures and draws through Qt, in the program's faces: the
// font aliases go into Qt's font configuration first, so that the
// screenplay faces resolve to Courier Prime. The platform stays installed
// until the exit handlers release it, after the engine started next.
void InstallGraphicsPlatform() {
    const QMDirectoryFactory* folders = QMDirectoryFactory::Instance();
    const std::string aliases =
        (folders ? folders->GetDataDirectorySpec().GetPath() : std::string()) + "fonts/quillmate-fonts.conf";
    if (!QPLoadFontAliases(aliases))
        QMLog::Warning("the font aliases in " + aliases + " could not be read: scripts are set in the system's faces");
    auto platform = std::make_shared<QPGraphicsPlatform>(72);
    TxSetGraphicsPlatform(platform.get());
    QMExitHandlers::Add([platform] { TxSetGraphicsPlatform(nullptr); });
}

}  // namespace

bool QPHasWindowSystem() {
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != "offscreen" && platform != "minimal";
}

void QPBindPlatformServices(QMStartupBindings& bindings) {
    bindings.Bind<QMClipboardImp, QPClipboard>();
    // Web requests (the update check) over Qt's network access.
    bindings.Bind<QMHttpRequestFactory, QPHttpRequestFactory>();
    // Secrets go to the desktop keyring (or stay in memory where none runs).
    QMSecretStore::Install(std::make_unique<QPKeyringSecretStore>());
    // The Qt event loop runs the core's timers, idle work and hand-offs.
    bindings.Bind<QMPeriodicActionFactory, QPEventLoopActionFactory>();
    // Long file transfers show their progress in the status bar, next to
    // the status texts: each progress updater asks the dialog factory for
    // its display (QMDialogFactory::CreateProgressUpdater). The bridge is
    // held from then until exit.
    bindings.Bind<QMUserLiason>([] {
        if (!QMProgressDisplayFactory::Instance())
            QMProgressDisplayFactory::SetInstance(new QMDialogFactoryProgressDisplays);
        return new QPUserLiason;
    });
    // Pages of texts print through the Qt print contexts.
    bindings.Bind<QMTxPrinterFactory, QPTxPrinterFactory>();
    // Printers through Qt over CUPS; PDF files through QPdfWriter.
    bindings.Bind<QMPrintFactory, QPPrintFactory>();
    bindings.Bind<QMPDFFactory, QPPDFFactory>();
    // Program code draws engine texts into the Qt contexts they draw on.
    bindings.Bind<QMTxFactory, QPTxFactory>();
    // Program code draws and measures on Qt surfaces, double-buffered where
    // it asks, with the note-flag images; fonts count as installed by the
    // families fontconfig lists.
    bindings.Bind<QMGraphicsFactory, QPGraphicsFactory>();
    bindings.Bind<QMOffscreenGraphicsFactory, QPOffscreenGraphicsFactory>();
    bindings.BindPlatformStep("QPImageFactory", [] {
        QPImageFactory::SetInstance(new QPImageFactoryImp);
        QMFontTable::SetSource(QPInstalledFontFamilies);
        QMExitHandlers::Add([] { QMFontTable::SetSource(nullptr); });
    });
    // Questions need someone to answer them: without a window system the
    // core's null dialogs stay bound, and they answer Cancel.
    if (QPHasWindowSystem()) {
        bindings.Bind<QMDialogFactory, QPDialogFactory>();
        bindings.Bind<QMCommonDialogFactory, QPCommonDialogFactory>();
        bindings.Bind<QMApplicationLauncher, QPApplicationLauncher>();
        bindings.Bind<QMDeprecatedDialogFactory, QPDeprecatedDialogFactory>();
        // The Format Assistant's windows, and its pass over a script before
        // it prints (released at exit).
        bindings.Bind<QMFormatAssistantFactory>([] {
            if (!QMFormatAssistantCheck::Instance()) QMFormatAssistantCheck::SetInstance(new QMFormatAssistantPrintCheck);
            return new QPFormatAssistantFactory;
        });
        bindings.Bind<QMContextMenuFactory, QPContextMenuFactory>();
        bindings.Bind<QMColorMenuMgrFactory, QPColorMenuMgrFactory>();
        bindings.Bind<QMSaveAsPDFDialogImpFactory, QPSaveAsPDFDialogImpFactory>();
        bindings.Bind<QMImportFormatPromptFactory, QPImportFormatPromptFactory>();
        bindings.Bind<QMSaveAsFormatPromptFactory, QPSaveAsFormatPromptFactory>();
        bindings.Bind<QMEditBookmarksDialogFactory, QPEditBookmarksDialogFactory>();
        bindings.Bind<QMMoreContinuedDialogFactory, QPMoreContinuedDialogFactory>();
        // The document dialogs that no start-up step holds come with the
        // watermark's.
        bindings.Bind<QMWatermarkDialogFactory>([] {
            if (!QMSceneNumbersDialogFactory::Instance())
                QMSceneNumbersDialogFactory::SetInstance(new QPSceneNumbersDialogFactory);
            if (!QMAdjustLockedPageDialogFactory::Instance())
                QMAdjustLockedPageDialogFactory::SetInstance(new QPAdjustLockedPageDialogFactory);
            return new QPWatermarkDialogFactory;
        });
        bindings.Bind<QMRevisionsDialogFactory, QPRevisionsDialogFactory>();
        bindings.Bind<QMElementsDialogFactory, QPElementsDialogFactory>();
        bindings.Bind<QMHighlightCharactersDlgFactory>([] {
            // The other character dialogs come with the highlight dialog.
            if (!QMReplaceCharacterDlgFactory::Instance())
                QMReplaceCharacterDlgFactory::SetInstance(new QPReplaceCharacterDlgFactory);
            return new QPHighlightCharactersDlgFactory;
        });
        bindings.Bind<QMCharacterPickerDlgFactory, QPCharacterDlgFactory>();
    }
    // The start-up reads the system colours first thing, through this.
    bindings.BindPlatformStep("SystemColors", [] { QPInstallSystemColorReader(); });
    bindings.BindPlatformStep("QPGraphicsPlatform", InstallGraphicsPlatform);
    // Drags between the program's own windows are tracked by one manager,
    // released at exit.
    bindings.BindPlatformStep("QPDragAndDropManager",
                              [] { QPDragAndDropManager::SetInstance(new QPDragAndDropManager); });
}
