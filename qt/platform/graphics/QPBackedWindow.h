#pragma once

// A widget with a backing image the engine draws into at any time; its
// paint event only copies the image (and shows the caret).

#include <QImage>
#include <QWidget>

class QPBackedWindow : public QWidget {
public:
    explicit QPBackedWindow(QWidget* parent = nullptr);

    // The image, of the widget's size (also before the widget is shown).
    QImage& BackingImage();
    // The image the engine's drawing goes into: the backing image, or while
    // a window draws part of itself apart (DrawingApart), that image.
    QImage& EngineImage() { return fApart ? *fApart : BackingImage(); }
    // Only the caret's old and new places are painted again.
    void SetCaret(const QRect& rect);
    void ShowCaret(bool shown);
    bool IsCaretShown() const { return fCaretShown; }
    // The engine drew into the image there (a text's own drawing of an
    // edit, a scroll, a redraw): by default that part is shown again.
    virtual void EngineDrew(const QRect& rect) { update(rect); }
    // The text asks for that part of the window to be drawn again.
    virtual void Invalidate(const QRect& rect) { update(rect); }
    // Whether what the engine draws now is only noted, not drawn: a window
    // that draws every part the engine drew again from its text at the
    // next paint spares drawing it twice. The engine's drawing still ends
    // in EngineDrew with the part it would have drawn.
    virtual bool RecordsEngineDrawing() const { return false; }
    // The blink phase: a shown caret is drawn only in its "on" phase.
    void SetCaretBlinkOn(bool on);
    bool IsCaretBlinkOn() const { return fCaretBlinkOn; }
    // Whether the caret is on screen now.
    bool IsCaretDrawn() const { return fCaretShown && fCaretBlinkOn && !fCaret.isEmpty(); }
    const QRect& Caret() const { return fCaret; }

protected:
    // While it lives, what the engine draws goes into `image` instead of
    // the backing image.
    class DrawingApart {
    public:
        DrawingApart(QPBackedWindow& window, QImage& image) : fWindow(window), fOuter(window.fApart) {
            window.fApart = &image;
        }
        ~DrawingApart() { fWindow.fApart = fOuter; }
        DrawingApart(const DrawingApart&) = delete;
        DrawingApart& operator=(const DrawingApart&) = delete;

    private:
        QPBackedWindow& fWindow;
        QImage* fOuter;
    };

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit(QSize size);
    // The caret was drawn (or not) at `was`: what changed is painted again.
    void CaretChanged(bool wasDrawn, const QRect& was);
    QImage fImage;
    QImage* fApart = nullptr;
    QRect fCaret;
    bool fCaretShown = false;
    bool fCaretBlinkOn = true;
};
