#pragma once

// The horizontal ruler above a text window: inches from the paper's left
// edge, the indents of the paragraph at the selection as three draggable
// markers (first line, left, right), its tab stops as draggable tab marks,
// the default tab stops and a tab well whose glyph chooses the kind of new
// tabs. Every change goes to the text through its QMRulerClient inside one
// undo action.
//
// Positions are inches from the paper's left edge; bounds and mouse points
// are ruler pixels from the same edge. A platform view derives from
// QMRuler, supplies the window operations and forwards mouse events with x
// already made relative to the origin.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "QMMouseListener.h"
#include "QMObserver.h"
#include "QMPoint.h"
#include "QMRect.h"
#include "QMRulerClient.h"
#include "QMTabStop.h"

class QMGraphics;
class QMMouseEvent;
class QMRuler;

namespace QMRulerSize {
inline constexpr int32_t kTabWidth = 8;
inline constexpr int32_t kTabHeight = 6;
inline constexpr int32_t kWellWidth = kTabWidth + kTabHeight;
inline constexpr int32_t kMarkerWidth = 9;
inline constexpr int32_t kMarkerHeight = 8;
inline constexpr int32_t kLeftMarkerHeight = 14;
inline constexpr int32_t kBandTopInset = 5;
inline constexpr int32_t kBandBottomInset = 6;
// Markers and tabs keep this far (inches) from the paper's edges and the
// left and right indents keep kIndentGap apart.
inline constexpr double kEdgeLimit = 0.5;
inline constexpr double kIndentGap = 1.0;
// A paragraph takes no more tab stops than this.
inline constexpr int32_t kMostTabs = 31;
}  // namespace QMRulerSize

enum class QMRulerTabKind : int32_t { kLeft = 1, kCenter = 2, kRight = 3, kDecimal = 4 };
enum class QMMarkerKind : int32_t { kLeft = 0, kRight = 1, kFirstLine = 2 };

// Something drawn on the ruler; it sits in its ruler's object list for its
// lifetime.
class QMRulerObject : public QMMouseListener {
public:
    explicit QMRulerObject(QMRuler& ruler);
    ~QMRulerObject() override;
    QMRulerObject(const QMRulerObject&) = delete;
    QMRulerObject& operator=(const QMRulerObject&) = delete;

    virtual void Draw(QMGraphics&) {}
    QMRect GetBounds() const { return fBounds; }
    void SetBounds(const QMRect& bounds) { fBounds = bounds; }
    bool IsSelected() const { return fSelected; }
    void SetSelected(bool selected) { fSelected = selected; }

protected:
    QMRuler& Ruler() const { return fRuler; }
    // Invalidates the bounds on the ruler's window.
    void Invalidate() const;

private:
    QMRuler& fRuler;
    QMRect fBounds;
    bool fSelected = false;
};

class QMRulerTab : public QMRulerObject {
public:
    static constexpr double kNoPosition = -1;
    QMRulerTab(QMRuler& ruler, int32_t kind, double position);

    QMMouseListener* MouseDown(QMMouseEvent& event) override;
    void Draw(QMGraphics& graphics) override;
    int32_t GetKind() const { return fKind; }
    double GetPosition() const { return fPosition; }
    // At -1 the tab is neither drawn nor hit.
    void SetPosition(double inches);

private:
    int32_t fKind;
    double fPosition = kNoPosition;
};

class QMRulerTabWell : public QMRulerObject {
public:
    explicit QMRulerTabWell(QMRuler& ruler);
    // Advances the kind 1, 2, 3, 4, 1 ...; chooses no tracker.
    QMMouseListener* MouseDown(QMMouseEvent& event) override;
    void Draw(QMGraphics& graphics) override;
    int32_t GetKind() const { return fKind; }
    void Place();

private:
    int32_t fKind = 1;
};

class QMRulerMarginMarker : public QMRulerObject {
public:
    QMRulerMarginMarker(QMRuler& ruler, QMMarkerKind kind);
    QMMouseListener* MouseDown(QMMouseEvent& event) override;
    void Draw(QMGraphics& graphics) override;
    QMMarkerKind GetKind() const { return fKind; }
    double GetPosition() const { return fPosition; }
    void SetPosition(double inches);

private:
    QMMarkerKind fKind;
    double fPosition = -1;
};

class QMRuler : public QMObserver {
public:
    QMRuler();
    ~QMRuler() override;
    QMRuler(const QMRuler&) = delete;
    QMRuler& operator=(const QMRuler&) = delete;

    // Rebuilds while visible.
    void Notify(const QMNotification& notification) override;
    // Binds the ruler to a text window (null: none) and rebuilds it.
    virtual void SetClient(QMRulerClient* client, bool showTabs);
    QMRulerClient* GetClient() const { return fClient; }

    // Platform operations.
    virtual bool IsVisible() { return false; }
    // Where ruler x 0 (the paper's left edge) lies in the ruler window.
    virtual QMPoint GetOrigin() { return QMPoint(); }
    // The ruler window's client rectangle.
    virtual QMRect GetBounds() { return QMRect(); }
    virtual void InvalidateRect(const QMRect&) {}
    virtual void UpdateNow() {}
    virtual int32_t RulerToClientX(int32_t x) { return x; }

    // The object under the point takes the press (a double click opens the
    // ruler's dialogs); a press on empty ruler low in the band makes a new
    // tab of the well's kind. Answers the tracker, or null.
    QMMouseListener* MouseDown(QMMouseEvent& event);

    // Pixels per inch: the client's zoom x 72 / 100; 72 without a client
    // or for a zoom of 0 or below.
    double PixelsPerInch() const;
    int32_t InchesToPixels(double inches) const;
    double PixelsToInches(int32_t pixels) const;
    // To the nearest sixteenth of an inch, halves going up.
    static double SnapInches(double inches);
    // Snapped, then kept half an inch inside the paper.
    double DragPosition(int32_t pixels);
    double PaperWidthInches();
    // The band of the scale in ruler pixels.
    QMRect GetBand();

    // Scale, background and objects, into the graphics at ruler pixels.
    void DrawBackground(QMGraphics& graphics);
    void Draw(QMGraphics& graphics);
    void DrawObjects(QMGraphics& graphics);
    void Rebuild();

    // The markers (first line, left, right) and the tab marks.
    QMRulerMarginMarker* GetMarker(QMMarkerKind kind) const;
    const std::list<std::unique_ptr<QMRulerTab>>& GetTabs() const { return fTabs; }
    QMRulerTabWell* GetTabWell() const { return fTabWell.get(); }

    // Invalidates a rectangle of ruler pixels on the window.
    void InvalidateRulerRect(const QMRect& rect);
    // Object list (drawing order, last on top).
    void AddObject(QMRulerObject* object) { fObjects.push_back(object); }
    void RemoveObject(QMRulerObject* object);
    // Forgets tab marks without a position (a new tab dragged off) and
    // remembers the stops the client now holds.
    void AfterTabChange();

    class TabDragger;
    class MarginDragger;
    TabDragger& GetTabDragger() { return *fTabDragger; }
    MarginDragger& GetMarginDragger() { return *fMarginDragger; }

private:
    void DrawTicks(QMGraphics& graphics, const QMRect& band);
    void DrawDefaultTabs(QMGraphics& graphics, const QMRect& band);

    QMRulerClient* fClient = nullptr;
    std::vector<QMRulerObject*> fObjects;
    std::unique_ptr<QMRulerMarginMarker> fMarkers[3];
    std::unique_ptr<QMRulerTabWell> fTabWell;
    std::list<std::unique_ptr<QMRulerTab>> fTabs;
    std::vector<QMTabStop> fCachedTabStops;
    bool fShowTabs = true;
    std::unique_ptr<TabDragger> fTabDragger;
    std::unique_ptr<MarginDragger> fMarginDragger;
};
