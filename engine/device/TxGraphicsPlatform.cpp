/*
 * Keeps the pointer to the installed platform and falls back to a test platform while it is null.
 */
#include "TxGraphicsPlatform.h"

#include "TxTestGraphics.h"

namespace {

TxGraphicsPlatform* gInstalled = nullptr;

TxGraphicsPlatform& StandIn() {
    // Built on first use and shared by later calls.
    static TxTestPlatform platform;
    return platform;
}

}  // namespace

void TxSetGraphicsPlatform(TxGraphicsPlatform* platform) { gInstalled = platform; }

TxGraphicsPlatform& TxGetGraphicsPlatform() { return gInstalled != nullptr ? *gInstalled : StandIn(); }

TxGraphicsPlatform* TxInstalledGraphicsPlatform() { return gInstalled; }
