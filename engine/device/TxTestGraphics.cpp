/*
 * A graphics platform for tests that paints nothing: drawing calls become text entries in one log
 * shared by the platform and its contexts, each prefixed with who made it. Text measures are
 * computed from the platform's metrics and the selected font, so layout does not depend on a real
 * device. Naming a call in failingCall makes a context throw when it logs that call, even while
 * logging is off. TxTestPlatformScope installs such a platform for its lifetime and then puts the
 * previous one back.
 */
#include "TxTestGraphics.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "TxRegion.h"

namespace {

std::string RectText(const TxPlatformRect& r) {
    std::ostringstream out;
    out << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom;
    return out.str();
}

std::string ColorText(TxColorRef color) {
    // Seven characters and the terminator. Red is in the low byte, so 0x0000FF is written as
    // #ff0000.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return text;
}

std::string Quoted(const uint8_t* text, int32_t count) {
    // The text is taken by count, not up to a terminator, and its bytes go into the entry
    // unescaped.
    return "'" + std::string(reinterpret_cast<const char*>(text), size_t(count)) + "'";
}

// Advances are rounded up to the 16.16 unit, so that n characters of an
// advance such as 7.2 never sum to less than n times the advance.
TxFixed ToFixed(double units) { return TxFixed(std::ceil(units * 65536.0 - 1e-6)); }

}  // namespace

// ---- context ----

TxTestContext::TxTestContext(TxTestPlatform& platform, std::string name)
    : fPlatform(platform), fName(std::move(name)) {}

bool TxTestContext::Logs() const {
    // A pending failure also counts, because the throw happens inside Log and callers skip Log
    // when this is false.
    return fPlatform.logging == TxTestLogging::kOn || !fPlatform.failingCall.empty();
}

void TxTestContext::Log(const std::string& entry) {
    if (fPlatform.logging == TxTestLogging::kOn) fPlatform.fLog.push_back("[" + fName + "] " + entry);
    const std::string& failing = fPlatform.failingCall;
    // The space after the name makes it match whole, so TextOut does not match a longer name that
    // starts with it. The entry is already in the log when the throw comes, and state set before
    // the call to Log stays set.
    if (!failing.empty() && entry.compare(0, failing.size() + 1, failing + " ") == 0)
        throw TxTestDeviceFailure(failing + " failed on " + fName);
}

int32_t TxTestContext::DotsPerInchX() const { return fPlatform.dotsPerInch; }
int32_t TxTestContext::DotsPerInchY() const { return fPlatform.dotsPerInch; }

void TxTestContext::SetMapMode(TxMapMode mode) {
    // Setting the mode already in force leaves no entry, and so cannot trigger the failure either;
    // the two extent setters work the same way.
    if (Mapping().SetMode(mode) == TxMappingChange::Unchanged) return;
    if (Logs()) Log(std::string("SetMapMode ") +
        (mode == TxMapMode::Text ? "text" : mode == TxMapMode::Isotropic ? "isotropic" : "anisotropic"));
}

void TxTestContext::SetWindowExtent(int32_t x, int32_t y) {
    if (Mapping().SetWindowExtent(x, y) == TxMappingChange::Unchanged) return;
    if (Logs()) Log("SetWindowExtent " + std::to_string(x) + "," + std::to_string(y));
}

void TxTestContext::SetViewportExtent(int32_t x, int32_t y) {
    if (Mapping().SetViewportExtent(x, y) == TxMappingChange::Unchanged) return;
    if (Logs()) Log("SetViewportExtent " + std::to_string(x) + "," + std::to_string(y));
}

void TxTestContext::SelectClip(const TxRegion* region) {
    State().SelectClip(region);
    if (!Logs()) return;
    std::string text = "SelectClip";
    if (region == nullptr) text += " none";
    // The rectangles are read back from the state after the selection, so the entry shows the clip
    // as stored.
    for (const TxPlatformRect& r : State().clip) text += " " + RectText(r);
    Log(text);
}

TxPlatformRect TxTestContext::GetClipBox() const {
    // A window's surface has no size here: it reaches far past any page.
    const TxPlatformRect surface =
        fBitmap.x > 0 ? TxPlatformRect{0, 0, fBitmap.x, fBitmap.y} : TxPlatformRect{-16384, -16384, 16384, 16384};
    return State().ClipBox(surface);
}

TxColorRef TxTestContext::SetBackColor(TxColorRef color) {
    // The old value is returned so that a caller can restore it. Colour and mode changes are not
    // logged themselves; they show in the text entries that follow.
    return std::exchange(State().backColor, color);
}

TxColorRef TxTestContext::SetTextColor(TxColorRef color) {
    return std::exchange(State().textColor, color);
}

TxBackMode TxTestContext::SetBackMode(TxBackMode mode) {
    return std::exchange(State().backMode, mode);
}

void TxTestContext::FillRect(const TxPlatformRect& rect, TxColorRef color) {
    if (Logs()) Log("FillRect " + RectText(rect) + " " + ColorText(color));
}

void TxTestContext::FrameRect(const TxPlatformRect& rect, TxColorRef color) {
    if (Logs()) Log("FrameRect " + RectText(rect) + " " + ColorText(color));
}

void TxTestContext::InvertRect(const TxPlatformRect& rect) {
    if (Logs()) Log("InvertRect " + RectText(rect));
}

void TxTestContext::DrawLine(TxPlatformPoint from, TxPlatformPoint to, const TxPen& pen) {
    if (!Logs()) return;
    Log("DrawLine " + std::to_string(from.x) + "," + std::to_string(from.y) + " " + std::to_string(to.x) + "," +
        std::to_string(to.y) + " " + ColorText(pen.color) + " " + std::to_string(pen.width) +
        (pen.style == TxPenStyle::Dotted ? " dotted" : ""));
}

void TxTestContext::ScrollPixels(const TxPlatformRect& rect, int32_t dx, int32_t dy, const TxPlatformRect* clip,
                                 TxRegion* uncovered) {
    if (Logs()) Log("ScrollPixels " + RectText(rect) + " by " + std::to_string(dx) + "," + std::to_string(dy));
    // The uncovered part is worked out even when nothing is logged, since callers may repaint from
    // it. Scrolling 0,0,100,50 by 0,-10 moves it to 0,-10,100,40 and uncovers 0,40,100,50.
    if (uncovered == nullptr) return;
    auto regionOf = [](const TxPlatformRect& r) {
        TxRegion region;
        TxSetRectRgn(region, r);
        return region;
    };
    TxPlatformRect area = rect;
    if (clip != nullptr) {
        TxRegion cut = TxIntersectRegions(regionOf(rect), regionOf(*clip));
        // Two single rectangles meet in at most one, so the front is the whole overlap. Without an
        // overlap the area is empty and nothing is uncovered.
        area = cut.empty() ? TxPlatformRect{} : cut.front();
    }
    TxPlatformRect moved{area.left + dx, area.top + dy, area.right + dx, area.bottom + dy};
    *uncovered = TxSubtractRegions(regionOf(area), regionOf(moved));
}

void TxTestContext::CopyPixels(const TxPlatformRect& destination, TxGraphicsContext& source,
                               TxPlatformPoint sourceOrigin) {
    // The cast serves only to find the source's name; a context of another class is logged as "?".
    auto* test = dynamic_cast<TxTestContext*>(&source);
    if (!Logs()) return;
    Log("CopyPixels " + RectText(destination) + " from " + (test ? test->Name() : std::string("?")) + " " +
        std::to_string(sourceOrigin.x) + "," + std::to_string(sourceOrigin.y));
}

std::unique_ptr<TxGraphicsContext> TxTestContext::CreateCompatibleContext() {
    return fPlatform.CreateDisplayContext();
}

bool TxTestContext::SelectNewBitmap(int32_t width, int32_t height) {
    // No pixels are allocated. The size is kept because GetClipBox uses it as the surface once the
    // width is positive.
    fBitmap = {width, height};
    if (Logs()) Log("SelectNewBitmap " + std::to_string(width) + "x" + std::to_string(height));
    return true;
}

TxFontHandle TxTestContext::SelectFont(TxFontHandle font) {
    TxFontHandle previous = State().font;
    // Handle 0 is accepted and deselects the font. An unknown handle returns 0 and leaves the
    // selected font as it was.
    if (font != 0 && fPlatform.FontOf(font) == nullptr) return 0;
    State().font = font;
    return previous;
}

double TxTestContext::Em() const {
    const TxLogFont* font = fPlatform.FontOf(State().font);
    // Without a font, or once the selected one has been deleted, the em is 12. The sign of a
    // font's height is ignored.
    if (font == nullptr) return 12.0;
    return std::abs(double(font->height));
}

TxTextMetrics TxTestContext::GetTextMetrics() const {
    const TxTestFontMetrics& m = fPlatform.metrics;
    double em = Em();
    TxTextMetrics metrics;
    metrics.ascent = int32_t(std::lround(em * m.ascent));
    metrics.descent = int32_t(std::lround(em * m.descent));
    // The height is the sum of the rounded parts, not a rounded sum, so ascent and descent always
    // add up to it. With an em of 10, ascent 0.75 and descent 0.25 they round to 8 and 3: the
    // height is 11 and the internal leading 1.
    metrics.height = metrics.ascent + metrics.descent;
    metrics.internalLeading = metrics.height - int32_t(std::lround(em));
    metrics.externalLeading = int32_t(std::lround(em * m.leading));
    metrics.averageWidth = metrics.maxWidth = int32_t(std::lround(em * m.advance));
    const TxLogFont* font = fPlatform.FontOf(State().font);
    metrics.charSet = font != nullptr ? font->charSet : 0;
    return metrics;
}

void TxTestContext::GetCharAdvances(TxFixed advances[256]) const {
    const TxTestFontMetrics& m = fPlatform.metrics;
    const TxLogFont* font = fPlatform.FontOf(State().font);
    double em = Em();
    // A face the platform does not have is set in its fallback, which
    // measures differently: a wrong face name shows in every line. No name
    // at all asks for the platform's default face.
    const bool known = font == nullptr || font->faceName[0] == 0 || fPlatform.faces.count(font->faceName) != 0;
    for (int c = 0; c < 256; ++c) {
        auto found = m.advanceOf.find(uint8_t(c));
        // An unknown face takes the fallback advance for every character, even those with an
        // advance of their own in the table.
        double advance = !known ? m.fallbackAdvance : found != m.advanceOf.end() ? found->second : m.advance;
        // A font width other than zero overrides all of this and is used as it is, not scaled by
        // the em. Otherwise an em of 12 and an advance of 0.6 give 7.2, or 471859.2 units, stored
        // as 471860.
        advances[c] = font != nullptr && font->width != 0 ? ToFixed(font->width) : ToFixed(em * advance);
    }
}

std::string TxTestContext::GetTextFace() const {
    const TxLogFont* font = fPlatform.FontOf(State().font);
    return font != nullptr ? std::string(font->faceName) : std::string("Courier New");
}

void TxTestContext::SetTextJustification(int32_t extra, int32_t breakCount) {
    // Only remembered: TextOut adds it to its entry when the extra is not zero, and the advances
    // reported above do not change.
    State().justifyExtra = extra;
    State().justifyBreaks = breakCount;
}

void TxTestContext::TextOut(int32_t x, int32_t y, const uint8_t* text, int32_t count) {
    if (!Logs()) return;
    std::string entry = "TextOut " + std::to_string(x) + "," + std::to_string(y) + " " + Quoted(text, count);
    if (State().justifyExtra != 0)
        entry += " justify " + std::to_string(State().justifyExtra) + "/" + std::to_string(State().justifyBreaks);
    Log(entry + " " + ColorText(State().textColor) + TextStateText());
}

std::string TxTestContext::TextStateText() const {
    std::string out;
    // The background colour appears only in opaque mode, where it matters to the result. The font
    // part is left out when no font is selected.
    if (State().backMode == TxBackMode::Opaque) out += " on " + ColorText(State().backColor);
    if (const TxLogFont* font = fPlatform.FontOf(State().font))
        out += " font " + std::to_string(font->height) + (font->weight >= 700 ? " bold" : "");
    return out;
}

void TxTestContext::ExtTextOut(int32_t x, int32_t y, uint32_t options, const TxPlatformRect* clip,
                               const uint8_t* text, int32_t count, const int32_t* advances) {
    if (!Logs()) return;
    std::string entry = "ExtTextOut " + std::to_string(x) + "," + std::to_string(y) + " " + Quoted(text, count);
    if (advances != nullptr) {
        entry += " [";
        // When advances are given there must be one for each of the count characters. They are
        // logged as passed, so "ab" with 7 and 8 reads 'ab' [7 8].
        for (int32_t i = 0; i < count; ++i) entry += (i ? " " : "") + std::to_string(advances[i]);
        entry += "]";
    }
    if (clip != nullptr) entry += " clip " + RectText(*clip);
    if (options & kTxTextOpaque) entry += " opaque";
    Log(entry + " " + ColorText(State().textColor) + TextStateText());
}

// ---- platform ----

TxTestPlatform::TxTestPlatform() = default;
TxTestPlatform::~TxTestPlatform() = default;

void TxTestPlatform::AddWindow(uint32_t window) {
    // Adding a number again replaces its context, and pointers obtained earlier for that window
    // are then no longer valid.
    fWindows[window] = std::make_unique<TxTestContext>(*this, "window " + std::to_string(window));
}

std::vector<std::string> TxTestPlatform::LogOf(const std::string& call) const {
    std::vector<std::string> found;
    for (const std::string& entry : fLog) {
        size_t start = entry.find("] ");
        // The name is compared just after the "[...] " prefix and with its trailing space, so
        // "FillRect" finds "[window 1] FillRect 0,0,5,5 #000000" but "Fill" does not. Matches keep
        // the order of the log.
        if (start != std::string::npos && entry.compare(start + 2, call.size() + 1, call + " ") == 0)
            found.push_back(entry);
    }
    return found;
}

const TxLogFont* TxTestPlatform::FontOf(TxFontHandle font) const {
    auto found = fFonts.find(font);
    // This points at the stored font itself, so it must not be used after DeleteFont has erased
    // that entry.
    return found != fFonts.end() ? &found->second : nullptr;
}

int32_t TxTestPlatform::OpenWindowContexts() const {
    int32_t open = 0;
    // The sum is zero when each GetWindowContext that succeeded has been matched by a
    // ReleaseWindowContext.
    for (const auto& [window, uses] : fWindowUses) open += uses;
    return open;
}

TxGraphicsContext* TxTestPlatform::GetWindowContext(uint32_t window) {
    auto found = fWindows.find(window);
    // An unknown window gives null before anything is counted or logged, so there is nothing to
    // release for it.
    if (found == fWindows.end()) return nullptr;
    ++fWindowUses[window];
    LogCall("GetWindowContext " + std::to_string(window));
    return found->second.get();
}

void TxTestPlatform::ReleaseWindowContext(uint32_t window, TxGraphicsContext*) {
    // The count goes by window number alone. The context itself stays alive and is handed out
    // again by the next GetWindowContext.
    --fWindowUses[window];
    LogCall("ReleaseWindowContext " + std::to_string(window));
}

std::unique_ptr<TxGraphicsContext> TxTestPlatform::CreateDisplayContext() {
    // Numbers are given in order of creation, so a test can tell memory contexts apart in the log
    // by name.
    return std::make_unique<TxTestContext>(*this, "memory " + std::to_string(fNextMemory++));
}

TxFontHandle TxTestPlatform::CreateFont(const TxLogFont& font) {
    // Each call makes a new handle, even for a font equal to an earlier one, and deleted handles
    // are not given out again.
    TxFontHandle handle = fNextFont++;
    fFonts[handle] = font;
    LogCall("CreateFont " + std::string(font.faceName) + " " + std::to_string(font.height));
    return handle;
}

void TxTestPlatform::DeleteFont(TxFontHandle font) { fFonts.erase(font); }

bool TxTestPlatform::FaceExists(const std::string& face) { return faces.count(face) != 0; }

void TxTestPlatform::CreateCaret(uint32_t window, int32_t width, int32_t height) {
    LogCall("CreateCaret " + std::to_string(window) + " " + std::to_string(width) + "x" + std::to_string(height));
}

void TxTestPlatform::DestroyCaret(uint32_t window) {
    LogCall("DestroyCaret " + std::to_string(window));
}

void TxTestPlatform::SetCaretPosition(uint32_t window, int32_t x, int32_t y) {
    LogCall("SetCaretPosition " + std::to_string(window) + " " + std::to_string(x) + "," + std::to_string(y));
}

void TxTestPlatform::ShowCaret(uint32_t window, bool shown) {
    LogCall("ShowCaret " + std::to_string(window) + (shown ? " on" : " off"));
}

void TxTestPlatform::LogCall(const std::string& entry) {
    // Platform entries bypass TxTestContext::Log, so failingCall has no effect on them.
    if (logging == TxTestLogging::kOn) fLog.push_back("[platform] " + entry);
}

// The previous platform is read before the body installs the new one.
TxTestPlatformScope::TxTestPlatformScope() : fPrevious(TxInstalledGraphicsPlatform()) {
    TxSetGraphicsPlatform(&fPlatform);
}

// Nested scopes must end in reverse order, or an outer platform would be replaced too early.
// Contexts use the platform that made them and must not be used after it is gone.
TxTestPlatformScope::~TxTestPlatformScope() { TxSetGraphicsPlatform(fPrevious); }
