#include "QMTxEngine.h"

#include "QMEmbedProc.h"

#include <memory>

#include "QMException.h"
#include "QMRevisionStyling.h"
#include "QMScriptParagraphDraw.h"
#include "QMTxEngineFile.h"
#include "TxHooks.h"
#include "TxProcTable.h"
#include "TxDeviceFonts.h"
#include "TxDevice.h"
#include "TxDeviceLayer.h"
#include "TxEmbed.h"
#include "TxGraphicsPlatform.h"

namespace {

struct ProgramEngine {
    TxMemoryGlobals memory;
    TxGlobals globals;
};

std::unique_ptr<ProgramEngine> gEngine;

}  // namespace

TxGlobals* QMTxGetGlobals() { return gEngine ? &gEngine->globals : nullptr; }

TxMemoryGlobals* QMTxGetMemory() { return gEngine ? &gEngine->memory : nullptr; }

void QMTxStartup() {
    if (gEngine) throw QMException("The text engine was started twice", 0);
    // The engine lays text out in points until a device says otherwise;
    // this is the one place that says so.
    TxSetDefaultResolution(72);
    auto engine = std::make_unique<ProgramEngine>();
    TxInitMemory(&engine->memory, 0);
    TxInitEngine(&engine->globals, &engine->memory);
    // A page drawn into another device (printing, page images) makes a
    // fresh font at each font selection and holds only that one, rather
    // than filling the font cache with fonts at the page's resolution.
    TxSetPageFontMode(true);
    // Every style record of every document draws its runs through the
    // program's colours, revision styling and misspelling marks, and types
    // in the revision being typed, never with a misspelling mark.
    engine->globals.defaultStyle.procs[kTxStyleProcDraw] = TxRegisterProc(&QMRevisionDrawTextProc);
    engine->globals.defaultStyle.procs[kTxStyleProcTyping] = TxRegisterProc(&QMRevisionTypingStyleProc);
    // Embedded objects read from a file get the program's embed procedure,
    // which hands the program's own embeds to their text's handler and the
    // rest to the engine's default procedure.
    TxInitEmbeds(&engine->globals, &QMEmbedProc, nullptr);
    // Every line of a script text gets its margins drawn: scene numbers,
    // revision marks and note markers.
    engine->globals.defaultPar.procs[kTxParProcDraw] = TxRegisterProc(&QMScriptParagraphDrawProc);
    QMTxEngineFile::Get().InstallFileHandlers(&engine->globals);
    gEngine = std::move(engine);
}

void QMTxShutdown() {
    if (!gEngine) return;
    TxShutdown(&gEngine->globals);
    TxDisposeMemory(&gEngine->memory);
    gEngine.reset();
    TxSetDefaultResolution(kTxScreenResolution);
}
