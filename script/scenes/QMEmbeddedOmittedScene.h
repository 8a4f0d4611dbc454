#pragma once

// The marker of an omitted scene: a small triangle in the text that
// carries the omitted scene's text, and where its editing window stood
// when it was last edited. Kind 4.
//
// Record: kind, value, the text (a record), the window rectangle (left,
// top, right, bottom), 44 zero bytes. The colours are set just before
// drawing and never stored.

#include "QMColor.h"
#include "QMEmbeddedRef.h"

class QMEmbeddedOmittedScene : public QMEmbeddedTextRef {
public:
    static constexpr int32_t kMarkerSize = 12;

    // An empty text formatted in Times New Roman, 12 points.
    QMEmbeddedOmittedScene();
    explicit QMEmbeddedOmittedScene(TxBlockRef embed);
    explicit QMEmbeddedOmittedScene(const TxEmbedRef& record);

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // 12 by 12.
    QMPoint GetSize(QMGraphics& graphics) const override;
    // The fill colour over the rectangle, and a right-pointing triangle of
    // six vertical lines in the line colour.
    void Draw(QMGraphics& graphics, const QMRect& rect) const override;

    const QMRect& GetRect() const { return fRect; }
    void SetRect(const QMRect& rect) { fRect = rect; }
    void SetLineColor(const QMColor& color) { fLineColor = color; }
    void SetFillColor(const QMColor& color) { fFillColor = color; }

private:
    QMRect fRect;
    QMColor fLineColor;
    QMColor fFillColor;
};
