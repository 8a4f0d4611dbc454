#pragma once

// The drawing facade of the platform-neutral code over a platform
// surface, which copies share.

#include <memory>

#include "QMGraphicsImp.h"

class QMTextInterface;

class QMGraphics {
public:
    explicit QMGraphics(std::shared_ptr<QMGraphicsImp> imp) : fImp(std::move(imp)) {}

    QMGraphicsImp* GetImp() const { return fImp.get(); }

    void FillRect(const QMRect& rect, const QMColor& color) { fImp->FillRect(rect, color); }
    QMPoint MeasureText(const std::string& text, const QMFontSpec& font) { return fImp->MeasureText(text, font); }
    void DrawRotatedText(const std::string& text, const QMFontSpec& font, const QMRect& box, int32_t degrees) {
        fImp->DrawRotatedText(text, font, box, degrees);
    }
    void DrawLines(const std::vector<QMPoint>& points, const QMColor& color) { fImp->DrawLines(points, color); }
    int32_t GetZoomPercent() const { return fImp->GetZoomPercent(); }
    void SetZoomPercent(int32_t percent) { fImp->SetZoomPercent(percent); }

    // Draws the text's engine document into the rectangle, through this
    // surface's engine context, when the surface can draw engine documents
    // (QMTxGraphicsImp); otherwise draws nothing. Defined with the engine
    // bindings of the text library (QMTxGraphics.cpp).
    void DrawEngineText(QMTextInterface& text, const QMRect& rect);

private:
    std::shared_ptr<QMGraphicsImp> fImp;
};
