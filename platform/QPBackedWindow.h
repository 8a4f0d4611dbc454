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
    // Only the caret's old and new places are painted again.
    void SetCaret(const QRect& rect);
    void ShowCaret(bool shown);
    bool IsCaretShown() const { return fCaretShown; }
    // The engine drew into the image there (a text's own drawing of an
    // edit, a scroll, a redraw): by default that part is shown again.
    virtual void EngineDrew(const QRect& rect) { update(rect); }
    // The text asks for that part of the window to be drawn again.
    virtual void Invalidate(const QRect& rect) { update(rect); }
    // The blink phase: a shown caret is drawn only in its "on" phase.
    void SetCaretBlinkOn(bool on);
    bool IsCaretBlinkOn() const { return fCaretBlinkOn; }
    // Whether the caret is on screen now.
    bool IsCaretDrawn() const { return fCaretShown && fCaretBlinkOn && !fCaret.isEmpty(); }
    const QRect& Caret() const { return fCaret; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit(QSize size);
    QImage fImage;
    QRect fCaret;
    bool fCaretShown = false;
    bool fCaretBlinkOn = true;
};
