#pragma once

// The engine's graphics platform over Qt: window contexts on each window's
// backing image, memory contexts, fonts as fontconfig resolves them for Qt,
// and the caret. The engine draws at once, outside paint events; a window's
// paint event only copies its backing image (QPBackedWindow).

#include <QFont>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "TxGraphicsPlatform.h"

class QPBackedWindow;
class QPGraphicsContext;

class QPGraphicsPlatform final : public TxGraphicsPlatform {
public:
    // Contexts without a device measure at dotsPerInch (the program's
    // resolution is 72).
    explicit QPGraphicsPlatform(int32_t dotsPerInch = 72);
    ~QPGraphicsPlatform() override;

    // Windows the engine can draw into, by the id their documents name.
    uint32_t RegisterWindow(QPBackedWindow* window);
    void UnregisterWindow(uint32_t window);
    QPBackedWindow* WindowOf(uint32_t window) const;

    QFont FontOf(TxFontHandle font) const;
    bool HasFont(TxFontHandle font) const { return fFonts.count(font) != 0; }
    // The advance of each of the 256 characters in a font, measured once per
    // font handle (a handle's font never changes; handles are not reused)
    // and kept until the font is deleted: measuring them through Qt's text
    // shaping costs far more than the layout that asks for them.
    using Advances = std::array<TxFixed, 256>;
    const Advances* CachedAdvances(TxFontHandle font) const;
    const Advances& CacheAdvances(TxFontHandle font, const Advances& advances) const;
    // The text metrics of a font, kept the same way: every measured run
    // asks for them (the break character and the overhang).
    const TxTextMetrics* CachedMetrics(TxFontHandle font) const;
    void CacheMetrics(TxFontHandle font, const TxTextMetrics& metrics) const;

    TxGraphicsContext* GetWindowContext(uint32_t window) override;
    void ReleaseWindowContext(uint32_t window, TxGraphicsContext* context) override;
    std::unique_ptr<TxGraphicsContext> CreateDisplayContext() override;
    uint32_t FocusWindow() override;
    TxFontHandle CreateFont(const TxLogFont& font) override;
    void DeleteFont(TxFontHandle font) override;
    bool FaceExists(const std::string& face) override;
    void CreateCaret(uint32_t window, int32_t width, int32_t height) override;
    void DestroyCaret(uint32_t window) override;
    void SetCaretPosition(uint32_t window, int32_t x, int32_t y) override;
    void ShowCaret(uint32_t window, bool shown) override;

private:
    struct Window {
        QPBackedWindow* widget = nullptr;
        std::unique_ptr<QPGraphicsContext> context;
        int32_t uses = 0;
    };
    int32_t fDotsPerInch;
    std::map<uint32_t, Window> fWindows;
    uint32_t fNextWindow = 1;
    std::map<TxFontHandle, QFont> fFonts;
    mutable std::map<TxFontHandle, Advances> fAdvances;
    mutable std::map<TxFontHandle, TxTextMetrics> fMetrics;
    TxFontHandle fNextFont = 1;
};

// Loads the program's fontconfig alias file (the screenplay faces "Courier
// Quillmate", "Courier New" and "Courier" resolve to Courier Prime, then
// Liberation Mono) into the configuration Qt resolves fonts with. False
// when the file cannot be read.
bool QPLoadFontAliases(const std::string& path);
