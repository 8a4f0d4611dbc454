#pragma once

// A text on a page of 60 characters a line in an 800 by 200 window, shown
// in a pane without a window, with the key-handler factory of a plain text
// pane; Press runs one key through it as a window does.

#include <memory>
#include <string>

#include "QMKeyHandlerFactory.h"
#include "QMNavigationKeyHandlerFactory.h"
#include "QMTextPane.h"
#include "TextEditSupport.h"
#include "WindowSurfaceSupport.h"

namespace keytest {

namespace modifiers {
inline constexpr QMModifiers kNone = QMModifiers::kNone;
inline constexpr QMModifiers kCtrl = QMModifiers::kControl;
inline constexpr QMModifiers kShift = QMModifiers::kShift;
inline constexpr QMModifiers kCtrlShift = QMModifiers::kControl | QMModifiers::kShift;
}  // namespace modifiers

class PaneOverText : public QMTextPane {
public:
    explicit PaneOverText(QMTxText& text) : fText(text) {}
    QMTextInterface* GetTextInterface() override { return &fText; }
    QMRect GetFrameRect() override { return QMRect(0, 0, 800, 200); }
    QMRect GetTextRect(const QMRect& frame) override { return frame; }
    QMScrollable* GetScrollable() override { return &fText; }
    void ScrollToSelection() override { fText.ScrollActiveEndIntoView(); }
    void KeyDown(QMKeyEvent& event) override {
        ++keysToText;
        QMTextPane::KeyDown(event);
    }
    int keysToText = 0;

private:
    QMTxText& fText;
};

class KeyNavigationTest : public texttest::TextEditTest {
protected:
    void SetUp() override {
        platform->AddWindow(7);
        auto [surface, imp] = texttest::WindowOfSize(800, 200);
        window = imp;
        text.SetPaintSurface(surface, QMForce::kNo);
        text.SetViewRect(QMRect(0, 0, 432, 100000));
    }
    // Runs the key through the pane's factory; answers whether it was taken.
    bool Press(QMKey key, QMModifiers mods = QMModifiers::kNone) {
        return factory.HandleKey(pane, QMKeyEvent(mods, 0, key));
    }
    bool Press(uint32_t code, QMModifiers mods = QMModifiers::kNone) {
        return Press(QMKey::QMKeyFromCode(code), mods);
    }
    // The anchor and the caret, in that order.
    std::pair<int32_t, int32_t> AnchorAndCaret() {
        const auto [start, end] = Selection();
        const int32_t anchor = text.GetSelectionAnchor();
        return anchor == end ? std::make_pair(end, start) : std::make_pair(start, end);
    }

    std::shared_ptr<texttest::RecordingSurface> window;
    PaneOverText pane{text};
    QMKeyHandlerFactory factory{std::make_unique<QMNavigationKeyHandlerFactory>()};
};

}  // namespace keytest
