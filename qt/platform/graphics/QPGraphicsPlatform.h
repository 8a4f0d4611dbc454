#pragma once

// The engine's graphics platform over Qt: window contexts on each window's
// backing image, memory contexts, fonts as fontconfig resolves them for Qt,
// and the caret. The engine draws at once, outside paint events; a window's
// paint event only copies its backing image (QPBackedWindow).

#include <QFont>
#include <QRawFont>
#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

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
    // Whether the engine holds the window's context now (it draws into the
    // image it took the context over).
    bool IsDrawingInto(uint32_t window) const;

    QFont FontOf(TxFontHandle font) const;
    bool HasFont(TxFontHandle font) const { return fFonts.count(font) != 0; }
    // The font's face for drawing glyph runs (invalid for an unknown
    // handle), made once per face.
    QRawFont RawFontOf(TxFontHandle font) const;
    // The advances of the 256 characters in a font, each measured once per
    // face when first asked for (a handle's font never changes; handles are
    // not reused) and kept while any handle names the face, and a while
    // after: measuring a character through Qt's text shaping costs far more
    // than the layout that asks for it, a text holds few of the 256, and a
    // short-lived text (a page's header) asks for the same faces again and
    // again. Null for an unknown handle.
    using Advances = std::array<TxFixed, 256>;
    struct MeasuredAdvances {
        Advances values{};
        std::bitset<256> measured;
    };
    MeasuredAdvances* CachedAdvances(TxFontHandle font) const;
    // The text metrics of a font, kept the same way: every measured run
    // asks for them (the break character and the overhang).
    const TxTextMetrics* CachedMetrics(TxFontHandle font) const;
    void CacheMetrics(TxFontHandle font, const TxTextMetrics& metrics) const;
    // What drawing a run needs of its font, found once per face: the glyph
    // of each of the 256 characters in the raw font (0 where it has none)
    // and Qt's own metrics of the font. Null for an unknown handle.
    struct RunFace {
        QRawFont raw;
        std::array<quint32, 256> glyphs{};
        double ascent = 0, descent = 0, maxWidth = 0;
        // Where any of the 256 glyphs can put ink, from a glyph's origin on
        // the baseline (its outline's bounds, united); found when a run is
        // first cut to the part of a picture it can reach.
        mutable std::optional<QRectF> ink;
        const QRectF& InkBounds() const;
    };
    const RunFace* RunFaceOf(TxFontHandle font) const;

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
    // One face: what CreateFont made of a logical font, and what was
    // measured of it.
    struct Face {
        QFont font;
        MeasuredAdvances advances;
        std::optional<TxTextMetrics> metrics;
        std::optional<QRawFont> raw;
        std::optional<RunFace> run;
    };
    // What of a logical font the face depends on.
    using FaceKey = std::tuple<std::string, int32_t, int32_t, bool, bool, bool, bool>;
    static FaceKey KeyOf(const TxLogFont& font);
    static QFont MakeFont(const TxLogFont& font);
    Face* FaceOf(TxFontHandle font) const;
    void DropUnusedFaces();

    int32_t fDotsPerInch;
    std::map<uint32_t, Window> fWindows;
    uint32_t fNextWindow = 1;
    std::map<TxFontHandle, std::shared_ptr<Face>> fFonts;
    std::map<FaceKey, std::shared_ptr<Face>> fFaces;
    // Whether fontconfig knows a face, by name: every text read from a
    // stream asks for its faces again.
    std::map<std::string, bool, std::less<>> fFaceExists;
    TxFontHandle fNextFont = 1;
};

// Loads the program's fontconfig alias file (the screenplay faces "Courier
// Quillmate", "Courier New" and "Courier" resolve to Courier Prime, then
// Liberation Mono) into the configuration Qt resolves fonts with. False
// when the file cannot be read.
bool QPLoadFontAliases(const std::string& path);
