/*
 * Shows the indents and tab stops of a client's selection as objects on a ruler and turns mouse
 * presses into drags, new tabs or dialogs. SetClient builds the margin markers, calls Rebuild and
 * then observes the client; notifications lead back to Rebuild. Object positions are in inches,
 * the client's indents and stops in 72nds of an inch. The object list holds plain pointers, while
 * the markers, tabs and tab well are owned by their own members, so an object must leave the list
 * before it is destroyed.
 */
#include "QMRuler.h"

#include <algorithm>
#include <cmath>

#include "QMMouseEvent.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMProgramRangeSpecs.h"
#include "QMRulerDraggers.h"

namespace {

constexpr std::string_view kObservedNames[] = {
    QMNotificationNames::kSelectionChanged, QMNotificationNames::kScrollPositionChanged,
    QMNotificationNames::kAppearanceChanged, QMNotificationNames::kParagraphStyleChanged};

bool Contains(const QMRect& rect, int32_t x, int32_t y) {
    // Right and bottom edges are outside, so objects that share an edge are not both hit there.
    return x >= rect.Left() && x < rect.Right() && y >= rect.Top() && y < rect.Bottom();
}

}  // namespace

QMRuler::QMRuler()
    : fTabDragger(std::make_unique<TabDragger>(*this)), fMarginDragger(std::make_unique<MarginDragger>(*this)) {}

QMRuler::~QMRuler() {
    QMNotificationCenter::Instance()->RemoveObserver(this, "");
    // The draggers' copies and the objects leave the list before it goes.
    fTabDragger.reset();
    fMarginDragger.reset();
    fTabs.clear();
    fTabWell.reset();
    for (auto& marker : fMarkers) marker.reset();
}

void QMRuler::Notify(const QMNotification&) {
    // A hidden ruler ignores the change and keeps its old positions.
    if (IsVisible()) Rebuild();
}

void QMRuler::SetClient(QMRulerClient* client, bool showTabs) {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    center->RemoveObserver(this, "");
    fClient = client;
    fTabWell.reset();
    // Without tabs the well stays null, which MouseDown takes as a sign that no tab may be added.
    if (showTabs) fTabWell = std::make_unique<QMRulerTabWell>(*this);
    for (auto& marker : fMarkers) marker.reset();
    // Rebuild uses all three markers without a null test, so they must exist before it runs.
    fMarkers[0] = std::make_unique<QMRulerMarginMarker>(*this, QMMarkerKind::kFirstLine);
    fMarkers[1] = std::make_unique<QMRulerMarginMarker>(*this, QMMarkerKind::kLeft);
    fMarkers[2] = std::make_unique<QMRulerMarginMarker>(*this, QMMarkerKind::kRight);
    fShowTabs = showTabs;
    // Clearing the cache together with the tabs makes Rebuild see any stops of the new client as a
    // change.
    fCachedTabStops.clear();
    fTabs.clear();
    Rebuild();
    if (fClient == nullptr) return;
    const void* sender = fClient->GetNotificationSender();
    for (std::string_view name : kObservedNames) center->AddObserver(this, name, sender);
}

QMRulerMarginMarker* QMRuler::GetMarker(QMMarkerKind kind) const {
    for (const auto& marker : fMarkers)
        if (marker && marker->GetKind() == kind) return marker.get();
    return nullptr;
}

double QMRuler::PixelsPerInch() const {
    const int32_t zoom = fClient != nullptr ? fClient->GetZoomPercent() : 100;
    // The fallback also keeps PixelsToInches from dividing by zero. A zoom of 150 gives 108 pixels
    // per inch.
    if (zoom <= 0) return 72.0;
    return zoom * 72.0 / 100.0;
}

// The cast cuts the fraction off: 0.99 inches at 100 percent is 71.28, so 71.
int32_t QMRuler::InchesToPixels(double inches) const { return static_cast<int32_t>(inches * PixelsPerInch()); }

double QMRuler::PixelsToInches(int32_t pixels) const { return pixels / PixelsPerInch(); }

double QMRuler::SnapInches(double inches) {
    const double sixteenth = 1.0 / 16.0;
    const double rest = std::fmod(inches, sixteenth);
    // Goes to the nearer sixteenth, a half going up: 0.27 leaves a rest of 0.02 and gives 0.25,
    // while 0.30 leaves 0.05 and gives 0.3125.
    return rest < sixteenth / 2 ? std::floor(inches * 16.0) / 16.0 : std::ceil(inches * 16.0) / 16.0;
}

double QMRuler::PaperWidthInches() {
    if (fClient == nullptr) return 0;
    return fClient->GetPageRect().width / PixelsPerInch();
}

double QMRuler::DragPosition(int32_t pixels) {
    const double upper = PaperWidthInches() - QMRulerSize::kEdgeLimit;
    const double snapped = SnapInches(PixelsToInches(pixels));
    // The lower limit is applied last, so it wins when the paper is too narrow for both limits.
    return std::max(QMRulerSize::kEdgeLimit, std::min(snapped, upper));
}

QMRect QMRuler::GetBand() {
    if (fClient == nullptr) return QMRect();
    QMRect bounds = GetBounds();
    const QMPoint origin = GetOrigin();
    // Taking the origin off gives ruler coordinates; InvalidateRulerRect adds it back.
    bounds.x -= origin.x;
    bounds.y -= origin.y;
    const int32_t height = bounds.height - QMRulerSize::kBandTopInset - QMRulerSize::kBandBottomInset;
    return QMRect(bounds.x, bounds.y + QMRulerSize::kBandTopInset, bounds.width, std::max(0, height));
}

void QMRuler::InvalidateRulerRect(const QMRect& rect) {
    const QMPoint origin = GetOrigin();
    InvalidateRect(QMRect(rect.x + origin.x, rect.y + origin.y, rect.width, rect.height));
}

void QMRuler::RemoveObject(QMRulerObject* object) {
    // Only the pointer leaves the list; the object lives on with its owner.
    fObjects.erase(std::remove(fObjects.begin(), fObjects.end(), object), fObjects.end());
}

void QMRuler::Rebuild() {
    if (fClient == nullptr) return;
    const QMRangeSpec& selection = QMProgramRangeSpecs::Selection();
    const QMParagraphDesc spec = fClient->GetParagraphSpec(selection);
    InvalidateRect(GetBounds());
    GetMarker(QMMarkerKind::kLeft)->SetPosition(spec.GetLeftIndent() / 72.0);
    GetMarker(QMMarkerKind::kRight)->SetPosition(spec.GetRightIndent() / 72.0);
    // The first-line indent is relative to the left one: 72 and -18 put the marker at 0.75 inches.
    GetMarker(QMMarkerKind::kFirstLine)->SetPosition((spec.GetLeftIndent() + spec.GetFirstIndent()) / 72.0);
    const std::vector<QMTabStop> stops = fClient->GetTabStops(selection);
    // Tab objects are remade only when the selection's stops change. The comparison uses the whole
    // selection, but the tabs shown are those at its start.
    if (stops != fCachedTabStops) {
        fCachedTabStops = stops;
        fTabs.clear();
        const QMRangeSpecStartOrEnd selectionStart(selection, QMRangeSpecStartOrEnd::kStart);
        for (const QMTabStop& stop : fClient->GetTabStops(selectionStart))
            fTabs.push_back(std::make_unique<QMRulerTab>(*this, stop.kind, stop.position / 72.0));
    }
    // With the focus the ruler is redrawn at once rather than left to the invalidation above.
    if (fClient->HasFocus()) UpdateNow();
}

QMMouseListener* QMRuler::MouseDown(QMMouseEvent& event) {
    const auto [x, y] = event.GetLocation();
    QMRulerObject* hit = nullptr;
    for (QMRulerObject* object : fObjects) {
        if (Contains(object->GetBounds(), x, y)) {
            hit = object;
            break;
        }
    }
    const bool doubleClick = event.GetClickCount() == 2;
    // A double click on the tab well is handled as a plain press further down.
    if (doubleClick && fClient != nullptr && dynamic_cast<QMRulerTabWell*>(hit) == nullptr) {
        if (hit == nullptr) fClient->OpenRulerDialog(QMRulerDialog::kBackground);
        else if (dynamic_cast<QMRulerTab*>(hit) != nullptr) fClient->OpenRulerDialog(QMRulerDialog::kTab);
        else fClient->OpenRulerDialog(QMRulerDialog::kMarginMarker);
        return nullptr;
    }
    if (hit == nullptr) {
        const QMRect band = GetBand();
        if (!fTabWell || static_cast<int32_t>(fCachedTabStops.size()) >= QMRulerSize::kMostTabs) return nullptr;
        // Only a press in the lower half adds a tab: with a band at 4 that is 20 high, y must be
        // above 14.
        if (y <= band.y + band.height / 2) return nullptr;
        // The new tab has no position yet and receives this same press, so it can be dragged
        // straight away.
        fTabs.push_back(std::make_unique<QMRulerTab>(*this, fTabWell->GetKind(), QMRulerTab::kNoPosition));
        return fTabs.back()->MouseDown(event);
    }
    // Lists the object anew. This waits until the search loop is over, because changing fObjects
    // inside it would upset the iteration.
    RemoveObject(hit);
    AddObject(hit);
    return hit->MouseDown(event);
}

void QMRuler::DrawObjects(QMGraphics& graphics) {
    for (QMRulerObject* object : fObjects) object->Draw(graphics);
}

void QMRuler::AfterTabChange() {
    // A negative position marks a tab to discard. This destroys the object, so no pointer to it
    // may be used afterwards.
    fTabs.remove_if([](const std::unique_ptr<QMRulerTab>& tab) { return tab->GetPosition() < 0; });
    // With the cache refreshed, the next Rebuild finds no difference and keeps the present tab
    // objects, unless the stops change again.
    if (fClient != nullptr) fCachedTabStops = fClient->GetTabStops(QMProgramRangeSpecs::Selection());
}
