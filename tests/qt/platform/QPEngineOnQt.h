#pragma once

// The engine drawing on the Qt device at 72 dots per inch, with the
// program's font aliases (the screenplay faces are Courier Prime); and a
// document in a backed window of its own, for tests that look at the
// pixels the engine leaves in the window's image.

#include <cstdint>

#include "QPBackedWindow.h"
#include "QPGraphicsPlatform.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxGlobals.h"
#include "TxGraphicsPlatform.h"
#include "TxMemory.h"
#include "TxShape.h"

class QPEngineOnQt {
public:
    QPEngineOnQt() {
        fontAliasesLoaded = QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&platform);
        TxSetDefaultResolution(72);
        TxInitMemory(&memory, 0);
        TxInitEngine(&globals, &memory);
    }
    ~QPEngineOnQt() {
        TxShutdown(&globals);
        TxDisposeMemory(&memory);
        TxSetGraphicsPlatform(nullptr);
        TxSetDefaultResolution(kTxScreenResolution);
    }
    QPEngineOnQt(const QPEngineOnQt&) = delete;
    QPEngineOnQt& operator=(const QPEngineOnQt&) = delete;

    QPGraphicsPlatform platform{72};
    TxMemoryGlobals memory;
    TxGlobals globals;
    bool fontAliasesLoaded = false;
};

// A window of the given size whose document shows `visible` and lays its
// text out in `page` (both in the window's coordinates).
class QPEngineWindow : public QPEngineOnQt {
public:
    QPEngineWindow(int width, int height, const TxRect& visible, const TxRect& page) {
        window.resize(width, height);
        windowId = platform.RegisterWindow(&window);
        const TxBlockRef visibleShape = TxNewShape(&globals, &visible);
        const TxBlockRef pageShape = TxNewShape(&globals, &page);
        document = TxNewDocument(&globals, int32_t(windowId), visibleShape, pageShape, 0, 0);
        TxDisposeShape(visibleShape);
        TxDisposeShape(pageShape);
    }
    ~QPEngineWindow() {
        TxDisposeDocument(document);
        platform.UnregisterWindow(windowId);
    }

    QPBackedWindow window;
    uint32_t windowId = 0;
    TxDocRef document = 0;
};
