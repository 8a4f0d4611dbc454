#pragma once

// The platform behind the device layer: window contexts, a memory context
// like the display's, fonts, the faces installed and the caret. The program
// installs its own platform before the engine starts (the window layer's Qt
// platform); until then the deterministic test platform stands in, so the
// engine measures and lays out the same way in every core test.

#include <cstdint>
#include <memory>
#include <string>

#include "TxGraphicsContext.h"

class TxGraphicsPlatform {
public:
    TxGraphicsPlatform() = default;
    virtual ~TxGraphicsPlatform() = default;
    TxGraphicsPlatform(const TxGraphicsPlatform&) = delete;
    TxGraphicsPlatform& operator=(const TxGraphicsPlatform&) = delete;

    // The context of a window, held until released; null when the window
    // is unknown.
    virtual TxGraphicsContext* GetWindowContext(uint32_t window) = 0;
    virtual void ReleaseWindowContext(uint32_t window, TxGraphicsContext* context) = 0;
    // A memory context compatible with the display.
    virtual std::unique_ptr<TxGraphicsContext> CreateDisplayContext() = 0;
    // The window that has the keyboard focus; 0 when none.
    virtual uint32_t FocusWindow() = 0;

    // Fonts live until deleted; 0 when the font cannot be made.
    virtual TxFontHandle CreateFont(const TxLogFont& font) = 0;
    virtual void DeleteFont(TxFontHandle font) = 0;
    virtual bool FaceExists(const std::string& face) = 0;

    // The caret of a window.
    virtual void CreateCaret(uint32_t window, int32_t width, int32_t height) = 0;
    virtual void DestroyCaret(uint32_t window) = 0;
    virtual void SetCaretPosition(uint32_t window, int32_t x, int32_t y) = 0;
    virtual void ShowCaret(uint32_t window, bool shown) = 0;
};

// The platform the engine draws through. Installing null puts the test
// platform back. The caller keeps ownership and must outlive every engine.
void TxSetGraphicsPlatform(TxGraphicsPlatform* platform);
TxGraphicsPlatform& TxGetGraphicsPlatform();
// The platform installed, or null while the stand-in is used.
TxGraphicsPlatform* TxInstalledGraphicsPlatform();
