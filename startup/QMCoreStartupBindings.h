#pragma once

// The bindings of the core alone: every held type gets its core
// implementation, or its null object while its subsystem has none. This is
// the one place that a subsystem changes when its implementation lands;
// the window layer then rebinds what it implements over Qt.
//
// `Wrap` lets tests record construction and release: the made object is a
// Wrap<implementation>. QMCoreStartupBindings() uses the implementations
// as they are.

#include "QMRTFExportObjectFactory.h"
#include "QMProxSpellCheckEngine.h"
#include "QMProximityAPIFactory.h"
#include "QMQuillmateApp.h"
#include "QMSceneCopyScrap.h"
#include "QMTarnbeckBoostSocket.h"
#include "QMStartupBindings.h"
#include "QMStartupSteps.h"
#include "QMTypefillMgrImp.h"
#include "QMUndoMgrFactoryImp.h"
#include "QMXercesXMLFactory.h"
#include "QPFileSystemFactory.h"
#include "QPNotifyMainThreadFactory.h"
#include "QPPeriodicActionFactory.h"
#include "QPPreferencesFactory.h"
#include "QPPrefsDataStore.h"
#include "QPQuillmateDirectoryFactory.h"
#include "QPStreamFactory.h"
#include "QPStringResourceFactory.h"
#include "QPThreadSyncFactory.h"

template <class T>
using QMAsIs = T;

template <template <class> class Wrap>
void QMBindCoreDefaults(QMStartupBindings& b) {
    // Core implementations.
    b.Bind<QMDirectoryFactory, Wrap<QPQuillmateDirectoryFactory>>();
    b.Bind<QMFileSystemFactory, Wrap<QPFileSystemFactory>>();
    b.Bind<QMStreamFactory, Wrap<QPStreamFactory>>();
    b.Bind<QMNotifyMainThreadFactory, Wrap<QPNotifyMainThreadFactory>>();
    b.Bind<QMPeriodicActionFactory, Wrap<QPPeriodicActionFactory>>();
    b.Bind<QMThreadSyncFactory, Wrap<QPThreadSyncFactory>>();
    b.Bind<QMPrefsDataStore, Wrap<QPPrefsDataStore>>();
    b.Bind<QMPreferencesFactory, Wrap<QPPreferencesFactory>>();
    b.Bind<QMStringResourceFactory, Wrap<QPStringResourceFactory>>();
    b.Bind<QMTarnbeckMgr, Wrap<QMTarnbeckMgr>>();
    b.Bind<QMTarnbeckSocketFactory, Wrap<QMTarnbeckBoostSocketFactory>>();
    b.Bind<QMXMLDocumentFactory, Wrap<QMXMLDocumentFactory>>();
    b.Bind<QMXMLFactory, Wrap<QMXercesXMLFactory>>();
    b.Bind<QMFontMappingMgr, Wrap<QMFontMappingMgr>>();
    b.Bind<QMAutoreleasePoolFactory, Wrap<QMAutoreleasePoolFactory>>();
    b.Bind<QMTxCommandFactory, Wrap<QMTxCommandFactoryImp>>();
    b.Bind<QMUndoMgrFactory, Wrap<QMUndoMgrFactoryImp>>();
    b.Bind<QMSpellCheckEngineImp, Wrap<QMProxSpellCheckEngine>>();
    b.Bind<QMCoreExportObjectFactory, Wrap<QMRTFExportObjectFactory>>();

    // Null objects of subsystems that are not built yet.
    b.Bind<QMCharacterPickerDlgFactory, Wrap<QMNullCharacterPickerDlgFactory>>();
    b.Bind<QMColorMenuMgrFactory, Wrap<QMNullColorMenuMgrFactory>>();
    b.Bind<QMDisplayMgr, Wrap<QMNullDisplayMgr>>();
    b.Bind<QMCommonDialogFactory, Wrap<QMNullCommonDialogFactory>>();
    b.Bind<QMProximityAPIFactory, Wrap<QMProximityAPIFactoryImp>>();
    b.Bind<QMFormatAssistantFactory, Wrap<QMNullFormatAssistantFactory>>();
    b.Bind<QMHighlightCharactersDlgFactory, Wrap<QMNullHighlightCharactersDlgFactory>>();
    b.Bind<QMImportFormatPromptFactory, Wrap<QMNullImportFormatPromptFactory>>();
    b.Bind<QMNavigatorWindowFactory, Wrap<QMNullNavigatorWindowFactory>>();
    b.Bind<QMSceneScrapFactory, Wrap<QMSceneCopyScrapFactory>>();
    b.Bind<QMTxFactory, Wrap<QMNullTxFactory>>();
    b.Bind<QMTxPrinterFactory, Wrap<QMNullTxPrinterFactory>>();
    b.Bind<QMReportFactory, Wrap<QMNullReportFactory>>();
    b.Bind<QMSaveAsFormatPromptFactory, Wrap<QMNullSaveAsFormatPromptFactory>>();
    b.Bind<QMSaveAsPDFDialogImpFactory, Wrap<QMNullSaveAsPDFDialogImpFactory>>();
    b.Bind<QMTarnbeckSaveWithCommentDialogFactory, Wrap<QMNullTarnbeckSaveWithCommentDialogFactory>>();
    b.Bind<QMScriptNoteWindowFactory, Wrap<QMNullScriptNoteWindowFactory>>();
    b.Bind<QMGraphicsFactory, Wrap<QMNullGraphicsFactory>>();
    b.Bind<QMTypefillMgr, Wrap<QMTypefillMgrImp>>();
    b.Bind<QMTarnbeckAddDialogFactory, Wrap<QMNullTarnbeckAddDialogFactory>>();
    b.Bind<QMTarnbeckDialogFactory, Wrap<QMNullTarnbeckDialogFactory>>();
    b.Bind<QMTarnbeckSignInDialogFactory, Wrap<QMNullTarnbeckSignInDialogFactory>>();
    b.Bind<QMTarnbeckVersionHistoryDialogFactory, Wrap<QMNullTarnbeckVersionHistoryDialogFactory>>();
    b.Bind<QMWorkspaceHelper, Wrap<QMNullWorkspaceHelper>>();
    b.Bind<QMCollabFactory, Wrap<QMNullCollabFactory>>();
    b.Bind<QMEditBookmarksDialogFactory, Wrap<QMNullEditBookmarksDialogFactory>>();
    b.Bind<QMElementsDialogFactory, Wrap<QMNullElementsDialogFactory>>();
    b.Bind<QMWatermarkDialogFactory, Wrap<QMNullWatermarkDialogFactory>>();
    b.Bind<QMMoreContinuedDialogFactory, Wrap<QMNullMoreContinuedDialogFactory>>();
    b.Bind<QMRevisionsDialogFactory, Wrap<QMNullRevisionsDialogFactory>>();
    b.Bind<QMApplicationLauncher, Wrap<QMNullApplicationLauncher>>();
    b.Bind<QMDeprecatedDialogFactory, Wrap<QMNullDeprecatedDialogFactory>>();
    b.Bind<QMDialogFactory, Wrap<QMNullDialogFactory>>();
    b.Bind<QMUserLiason, Wrap<QMNullUserLiason>>();
    b.Bind<QMPrintFactory, Wrap<QMNullPrintFactory>>();
    b.Bind<QMPDFFactory, Wrap<QMNullPDFFactory>>();
    b.Bind<QMHttpRequestFactory, Wrap<QMNullHttpRequestFactory>>();
    b.Bind<QMContextMenuFactory, Wrap<QMNullContextMenuFactory>>();
    b.Bind<QMClipboardImp, Wrap<QMNullClipboard>>();
    b.Bind<QMOffscreenGraphicsFactory, Wrap<QMNullOffscreenGraphicsFactory>>();

    // Without a window layer the system colours keep their defaults, the
    // engine measures on its own deterministic device, and there is no
    // image cache or drag and drop to register.
    b.BindPlatformStep("SystemColors", [] {});
    b.BindPlatformStep("QPGraphicsPlatform", [] {});
    b.BindPlatformStep("QPImageFactory", [] {});
    b.BindPlatformStep("QPDragAndDropManager", [] {});

    b.BindApplication([] { return new QMQuillmateApp; });
}

inline QMStartupBindings QMCoreStartupBindings() {
    QMStartupBindings bindings;
    QMBindCoreDefaults<QMAsIs>(bindings);
    return bindings;
}
