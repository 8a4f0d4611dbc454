#pragma once

// The one list of the factories and managers that the program binds at
// start-up, in their order. Teardown runs in reverse, so a held object is
// released after everything registered later and before everything
// registered earlier. The order serves these needs of construction and
// release:
//   - the preferences store before the spelling engine, which reads its
//     settings when made and writes them back when released;
//   - the graphics factory before the Typefill manager, which asks it for
//     the screen's work area;
//   - the periodic-action factory before the notification centre, which
//     asks it for its idle invoker;
//   - the notification centre before the cloud manager.
//
// A visitor walks the list: Held<T>(name) for each held type,
// PlatformStep(name) where only the window layer can register (types held
// by the window layer itself), NotificationCenter() where the centre is
// built.

#include "QMApplicationLauncher.h"
#include "QMAutoreleasePool.h"
#include "QMCharacterPickerDlgFactory.h"
#include "QMClipboardImp.h"
#include "QMCollabFactory.h"
#include "QMColorMenuMgrFactory.h"
#include "QMCommonDialogFactory.h"
#include "QMContextMenuFactory.h"
#include "QMCoreExportObjectFactory.h"
#include "QMDeprecatedDialogFactory.h"
#include "QMDirectoryFactory.h"
#include "QMDialogFactory.h"
#include "QMDisplayMgr.h"
#include "QMEditBookmarksDialogFactory.h"
#include "QMSPCommandServices.h"
#include "QMFileSystemFactory.h"
#include "QMFontMappingMgr.h"
#include "QMFormatAssistantFactory.h"
#include "QMGraphicsFactory.h"
#include "QMHighlightCharactersDlgFactory.h"
#include "QMHttpRequestFactory.h"
#include "QMImportFormatPromptFactory.h"
#include "QMMoreContinuedDialogFactory.h"
#include "QMNotificationCenter.h"
#include "QMNotifyMainThreadFactory.h"
#include "QMNavigatorWindowFactory.h"
#include "QMOffscreenGraphicsFactory.h"
#include "QMPDFFactory.h"
#include "QMPeriodicActionFactory.h"
#include "QMPreferencesFactory.h"
#include "QMPrefsDataStore.h"
#include "QMPrintFactory.h"
#include "QMProximityAPIFactory.h"
#include "QMReportFactory.h"
#include "QMSaveAsFormatPromptFactory.h"
#include "QMSaveAsPDFDialogImpFactory.h"
#include "QMSceneScrapFactory.h"
#include "QMSPCommandServices.h"
#include "QMScriptNoteWindowFactory.h"
#include "QMSpellCheckEngineImp.h"
#include "QMStreamFactory.h"
#include "QMStringResourceFactory.h"
#include "QMTarnbeckAddDialogFactory.h"
#include "QMTarnbeckDialogFactory.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckSaveWithCommentDialogFactory.h"
#include "QMTarnbeckSignInDialogFactory.h"
#include "QMTarnbeckSocketFactory.h"
#include "QMTarnbeckVersionHistoryDialogFactory.h"
#include "QMThreadSyncFactory.h"
#include "QMTxCommandFactory.h"
#include "QMTxFactory.h"
#include "QMTxPrinterFactory.h"
#include "QMTypefillMgr.h"
#include "QMUndoMgrFactory.h"
#include "QMUserLiason.h"
#include "QMWatermarkDialogFactory.h"
#include "QMWorkspaceHelper.h"
#include "QMXMLDocumentFactory.h"
#include "QMXMLFactory.h"

template <class Visitor>
void QMVisitStartupSteps(Visitor& v) {
    v.template Held<QMCoreExportObjectFactory>("QMCoreExportObjectFactory");
    v.template Held<QMTarnbeckSocketFactory>("QMTarnbeckSocketFactory");
    v.template Held<QMCharacterPickerDlgFactory>("QMCharacterPickerDlgFactory");
    v.PlatformStep("QPImageFactory");
    v.template Held<QMColorMenuMgrFactory>("QMColorMenuMgrFactory");
    v.template Held<QMDisplayMgr>("QMDisplayMgr");
    v.template Held<QMCommonDialogFactory>("QMCommonDialogFactory");
    v.template Held<QMDirectoryFactory>("QMDirectoryFactory");

    // Services: the preferences store, the spelling engine's binding, the
    // spelling engine, the autorelease pool factory.
    v.template Held<QMPrefsDataStore>("QMPrefsDataStore");
    v.template Held<QMProximityAPIFactory>("QMProximityAPIFactory");
    v.template Held<QMSpellCheckEngineImp>("QMSpellCheckEngineImp");
    v.template Held<QMAutoreleasePoolFactory>("QMAutoreleasePoolFactory");

    v.template Held<QMFormatAssistantFactory>("QMFormatAssistantFactory");
    v.template Held<QMHighlightCharactersDlgFactory>("QMHighlightCharactersDlgFactory");
    v.template Held<QMImportFormatPromptFactory>("QMImportFormatPromptFactory");
    v.template Held<QMNavigatorWindowFactory>("QMNavigatorWindowFactory");
    v.template Held<QMNotifyMainThreadFactory>("QMNotifyMainThreadFactory");
    v.template Held<QMTxCommandFactory>("QMTxCommandFactory");
    v.template Held<QMUndoMgrFactory>("QMUndoMgrFactory");
    v.template Held<QMSceneScrapFactory>("QMSceneScrapFactory");
    v.template Held<QMTxFactory>("QMTxFactory");
    v.template Held<QMTxPrinterFactory>("QMTxPrinterFactory");
    v.template Held<QMReportFactory>("QMReportFactory");
    v.template Held<QMSaveAsFormatPromptFactory>("QMSaveAsFormatPromptFactory");
    v.template Held<QMSaveAsPDFDialogImpFactory>("QMSaveAsPDFDialogImpFactory");
    v.template Held<QMTarnbeckSaveWithCommentDialogFactory>("QMTarnbeckSaveWithCommentDialogFactory");
    v.template Held<QMScriptNoteWindowFactory>("QMScriptNoteWindowFactory");

    // Managers: the graphics factory, the Typefill manager, the
    // periodic-action factory, the notification centre, the cloud manager.
    v.template Held<QMGraphicsFactory>("QMGraphicsFactory");
    v.template Held<QMTypefillMgr>("QMTypefillMgr");
    v.template Held<QMPeriodicActionFactory>("QMPeriodicActionFactory");
    v.NotificationCenter();
    v.template Held<QMTarnbeckMgr>("QMTarnbeckMgr");

    v.template Held<QMTarnbeckAddDialogFactory>("QMTarnbeckAddDialogFactory");
    v.template Held<QMTarnbeckDialogFactory>("QMTarnbeckDialogFactory");
    v.template Held<QMTarnbeckSignInDialogFactory>("QMTarnbeckSignInDialogFactory");
    v.template Held<QMTarnbeckVersionHistoryDialogFactory>("QMTarnbeckVersionHistoryDialogFactory");
    v.template Held<QMWorkspaceHelper>("QMWorkspaceHelper");
    v.template Held<QMCollabFactory>("QMCollabFactory");
    v.template Held<QMXMLDocumentFactory>("QMXMLDocumentFactory");
    v.template Held<QMEditBookmarksDialogFactory>("QMEditBookmarksDialogFactory");
    v.template Held<QMElementsDialogFactory>("QMElementsDialogFactory");
    v.template Held<QMWatermarkDialogFactory>("QMWatermarkDialogFactory");
    v.template Held<QMMoreContinuedDialogFactory>("QMMoreContinuedDialogFactory");
    v.template Held<QMRevisionsDialogFactory>("QMRevisionsDialogFactory");
    v.template Held<QMApplicationLauncher>("QMApplicationLauncher");
    v.template Held<QMDeprecatedDialogFactory>("QMDeprecatedDialogFactory");
    v.template Held<QMDialogFactory>("QMDialogFactory");
    v.template Held<QMUserLiason>("QMUserLiason");
    v.template Held<QMFontMappingMgr>("QMFontMappingMgr");
    v.template Held<QMPrintFactory>("QMPrintFactory");
    v.template Held<QMPDFFactory>("QMPDFFactory");
    v.template Held<QMXMLFactory>("QMXMLFactory");
    v.PlatformStep("QPDragAndDropManager");
    v.template Held<QMThreadSyncFactory>("QMThreadSyncFactory");
    v.template Held<QMFileSystemFactory>("QMFileSystemFactory");
    v.template Held<QMStreamFactory>("QMStreamFactory");
    v.template Held<QMPreferencesFactory>("QMPreferencesFactory");
    v.template Held<QMHttpRequestFactory>("QMHttpRequestFactory");
    v.template Held<QMStringResourceFactory>("QMStringResourceFactory");
    v.template Held<QMContextMenuFactory>("QMContextMenuFactory");
    v.template Held<QMClipboardImp>("QMClipboardImp");
    v.template Held<QMOffscreenGraphicsFactory>("QMOffscreenGraphicsFactory");
}
