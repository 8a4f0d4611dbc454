#pragma once

// The deterministic graphics platform: a box font whose metrics are fixed
// fractions of the em (by default those of the Courier face the program
// uses, every character advancing 0.6 em, so 12 points at 72 dots per inch
// advance exactly a tenth of an inch), and a log of every drawing call for
// tests to assert on. It draws no pixels. The engine uses it until the
// program installs its own platform.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "TxDeviceMapping.h"
#include "TxGraphicsPlatform.h"

// Font metrics as fractions of the em (the font's pixel height).
struct TxTestFontMetrics {
    double advance = 0.6;
    double ascent = 1827.0 / 2048.0;
    double descent = 838.0 / 2048.0;
    double leading = 0.0;
    // Advances of single bytes that differ from `advance`.
    std::map<uint8_t, double> advanceOf;
    // Every character of a face the platform lacks (named, and not among
    // its `faces`): the fallback face it is set in is narrower.
    double fallbackAdvance = 0.5;
};

class TxTestPlatform;

enum class TxTestLogging { kOn, kOff };

struct TxTestDeviceFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TxTestContext final : public TxGraphicsContext {
public:
    TxTestContext(TxTestPlatform& platform, std::string name);

    const std::string& Name() const { return fName; }
    const TxRegion* Clip() const { return State().Clip(); }
    int32_t SavedStateCount() const { return fStates.SavedCount(); }
    int32_t JustificationExtra() const { return State().justifyExtra; }
    TxColorRef BackColor() const { return State().backColor; }

    int32_t DotsPerInchX() const override;
    int32_t DotsPerInchY() const override;
    int32_t BitsPerPixel() const override { return 32; }
    void SetMapMode(TxMapMode mode) override;
    TxMapMode GetMapMode() const override { return Mapping().Mode(); }
    void SetWindowExtent(int32_t x, int32_t y) override;
    void SetViewportExtent(int32_t x, int32_t y) override;
    void SetWindowOrigin(TxPlatformPoint origin) override { Mapping().SetWindowOrigin(origin); }
    void SetViewportOrigin(TxPlatformPoint origin) override { Mapping().SetViewportOrigin(origin); }
    TxPlatformPoint GetWindowOrigin() const override { return Mapping().WindowOrigin(); }
    TxPlatformPoint GetViewportOrigin() const override { return Mapping().ViewportOrigin(); }
    TxPlatformPoint LogicalToDevice(TxPlatformPoint point) const override { return Mapping().LogicalToDevice(point); }
    int32_t SaveState() override { return fStates.Save(); }
    bool RestoreState(int32_t id) override { return fStates.Restore(id); }
    void SelectClip(const TxRegion* region) override;
    TxPlatformRect GetClipBox() const override;
    TxColorRef SetBackColor(TxColorRef color) override;
    TxColorRef SetTextColor(TxColorRef color) override;
    TxBackMode SetBackMode(TxBackMode mode) override;
    void FillRect(const TxPlatformRect& rect, TxColorRef color) override;
    void FrameRect(const TxPlatformRect& rect, TxColorRef color) override;
    void InvertRect(const TxPlatformRect& rect) override;
    void DrawLine(TxPlatformPoint from, TxPlatformPoint to, const TxPen& pen) override;
    void ScrollPixels(const TxPlatformRect& rect, int32_t dx, int32_t dy, const TxPlatformRect* clip,
                      TxRegion* uncovered) override;
    void CopyPixels(const TxPlatformRect& destination, TxGraphicsContext& source,
                    TxPlatformPoint sourceOrigin) override;
    std::unique_ptr<TxGraphicsContext> CreateCompatibleContext() override;
    bool SelectNewBitmap(int32_t width, int32_t height) override;
    TxFontHandle SelectFont(TxFontHandle font) override;
    TxFontHandle GetSelectedFont() const override { return State().font; }
    TxTextMetrics GetTextMetrics() const override;
    void GetCharAdvances(TxFixed advances[256]) const override;
    std::string GetTextFace() const override;
    void SetTextJustification(int32_t extra, int32_t breakCount) override;
    void TextOut(int32_t x, int32_t y, const uint8_t* text, int32_t count) override;
    void ExtTextOut(int32_t x, int32_t y, uint32_t options, const TxPlatformRect* clip, const uint8_t* text,
                    int32_t count, const int32_t* advances) override;

private:
    TxDeviceState& State() { return fStates.Current(); }
    const TxDeviceState& State() const { return fStates.Current(); }
    TxDeviceMapping& Mapping() { return State().mapping; }
    const TxDeviceMapping& Mapping() const { return State().mapping; }
    // Whether a call must be written out: the log is on, or a failing call
    // is set, which is matched against the entry.
    bool Logs() const;
    void Log(const std::string& entry);
    // The text colour's companions in the log of text calls: the background
    // when drawing opaque, the font's height and weight.
    std::string TextStateText() const;
    double Em() const;

    TxTestPlatform& fPlatform;
    std::string fName;
    TxDeviceStates fStates;
    TxPlatformPoint fBitmap{0, 0};
};

class TxTestPlatform final : public TxGraphicsPlatform {
public:
    TxTestPlatform();
    ~TxTestPlatform() override;

    // Configuration.
    TxTestFontMetrics metrics;
    int32_t dotsPerInch = 72;
    std::set<std::string> faces{"Courier New", "Courier", "Courier Quillmate", "Arial", "Symbol"};
    uint32_t focusWindow = 0;
    // A drawing call of this name ("TextOut", "FillRect", ...) throws
    // TxTestDeviceFailure once it is logged, as a failing device would.
    std::string failingCall;
    // Off: drawing calls are not written to the log (benchmarks draw
    // thousands of lines; the log would hold every one).
    TxTestLogging logging = TxTestLogging::kOn;
    // Windows that GetWindowContext answers for.
    void AddWindow(uint32_t window);

    // Every drawing call, as "[context] Call arguments".
    std::vector<std::string>& Log() { return fLog; }
    // The entries of the log that begin with the given call name.
    std::vector<std::string> LogOf(const std::string& call) const;
    // Fonts made and not deleted, and how many were ever made.
    int32_t LiveFontCount() const { return int32_t(fFonts.size()); }
    int32_t FontsCreated() const { return fNextFont - 1; }
    const TxLogFont* FontOf(TxFontHandle font) const;
    int32_t OpenWindowContexts() const;

    TxGraphicsContext* GetWindowContext(uint32_t window) override;
    void ReleaseWindowContext(uint32_t window, TxGraphicsContext* context) override;
    std::unique_ptr<TxGraphicsContext> CreateDisplayContext() override;
    uint32_t FocusWindow() override { return focusWindow; }
    TxFontHandle CreateFont(const TxLogFont& font) override;
    void DeleteFont(TxFontHandle font) override;
    bool FaceExists(const std::string& face) override;
    void CreateCaret(uint32_t window, int32_t width, int32_t height) override;
    void DestroyCaret(uint32_t window) override;
    void SetCaretPosition(uint32_t window, int32_t x, int32_t y) override;
    void ShowCaret(uint32_t window, bool shown) override;

private:
    friend class TxTestContext;
    // Writes a platform call to the log while logging is on.
    void LogCall(const std::string& entry);

    std::vector<std::string> fLog;
    std::map<TxFontHandle, TxLogFont> fFonts;
    TxFontHandle fNextFont = 1;
    std::map<uint32_t, std::unique_ptr<TxTestContext>> fWindows;
    std::map<uint32_t, int32_t> fWindowUses;
    int32_t fNextMemory = 1;
};

// Installs a fresh test platform for the lifetime of the scope and puts the
// previous platform back afterwards.
class TxTestPlatformScope {
public:
    TxTestPlatformScope();
    ~TxTestPlatformScope();
    TxTestPlatformScope(const TxTestPlatformScope&) = delete;
    TxTestPlatformScope& operator=(const TxTestPlatformScope&) = delete;
    TxTestPlatform& operator*() { return fPlatform; }
    TxTestPlatform* operator->() { return &fPlatform; }

private:
    TxTestPlatform fPlatform;
    TxGraphicsPlatform* fPrevious;
};
