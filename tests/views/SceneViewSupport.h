#pragma once

// Scene panes without a window: a recording surface with box metrics, a
// card pane over it whose cards lie in a fixed grid, and a script of four
// scenes that keeps an undo history, on a clipboard held in memory.

#include <memory>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "MapClipboard.h"
#include "QMClipboardFormats.h"
#include "QMCommandIDs.h"
#include "QMFontMetrics.h"
#include "QMGraphics.h"
#include "QMGraphicsImp.h"
#include "QMSceneCopyScrap.h"
#include "QMSceneListPane.h"
#include "QMScript.h"

// Every character is 0.6 of the font size wide; a line is the size high
// (ascent) plus a quarter (descent). What is drawn is recorded.
class RecordingSurface : public QMGraphicsImp {
public:
    struct Text {
        std::string text;
        QMRect rect;
        QMFontSpec font;
    };
    QMPoint MeasureText(const std::string& text, const QMFontSpec& font) override {
        return {static_cast<int32_t>(text.size()) * font.GetSize() * 6 / 10, font.GetSize()};
    }
    QMFontMetrics GetFontMetrics(const QMFontSpec& font) const override {
        return QMFontMetrics(font.GetSize(), font.GetSize() / 4, 0);
    }
    std::string TruncateTextToWidth(const std::string& text, int32_t width, const QMFontSpec& font, bool) override {
        const size_t fits = static_cast<size_t>(std::max(0, width) * 10 / (6 * font.GetSize()));
        return text.substr(0, fits);
    }
    QMPoint MeasureWrappedText(const std::string& text, const QMFontSpec& font, const QMRect&) override {
        return {0, text.empty() ? 0 : font.GetSize() + font.GetSize() / 4};
    }
    void DrawTextInRect(const std::string& text, const QMRect& rect, int32_t, const QMFontSpec& font) override {
        texts.push_back({text, rect, font});
    }
    void DrawRect(const QMRect& rect, const QMPen& pen, const QMBrush& brush) override {
        rects.push_back({rect, pen.GetColor(), brush.IsHollow()});
    }
    struct Box {
        QMRect rect;
        QMColor pen;
        bool hollow;
    };
    void FillRect(const QMRect&, const QMColor&) override {}
    void DrawRotatedText(const std::string&, const QMFontSpec&, const QMRect&, int32_t) override {}
    void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}
    std::vector<std::string> Drawn() const {
        std::vector<std::string> all;
        for (const Text& t : texts) all.push_back(t.text);
        return all;
    }
    std::vector<Text> texts;
    std::vector<Box> rects;
};

// A card pane whose window is a fixed grid of two columns 400 pixels wide.
class GridCardPane : public QMIndexCardPane {
public:
    using QMIndexCardPane::QMIndexCardPane;
    QMRect GetItemRect(int32_t item) override { return grid.ItemRect(item); }
    QMGraphics GetGraphics() override { return QMGraphics(surface); }
    bool HasFocus() const override { return true; }
    void Invalidate() override { ++redraws; }
    int32_t GetColumnCount() override { return grid.columns; }
    int32_t GetItemHeight() override { return grid.RowHeight(); }
    int32_t GetVisibleHeight() override { return 600; }
    void ScrollBy(int32_t) override {}
    void ShowItem(int32_t) override {}
    void ScrollToItem(int32_t) override {}

    QMCardGrid grid{2, 800};
    std::shared_ptr<RecordingSurface> surface = std::make_shared<RecordingSurface>();
    int redraws = 0;
};

// A second script document with an undo history, while a FourScenes runs
// the engine.
struct SecondScript {
    SecondScript() {
        doctest::AddElements(document);
        document.GetScript().RefreshSceneList();
    }
    QMScript& Script() { return document.GetScript(); }
    std::string Chars() { return doctest::Chars(document); }
    QMFilePlatformDocument peer{std::make_unique<QMSPDocument>()};
    QMSPDocument& document = *static_cast<QMSPDocument*>(peer.GetDocument());
};

// Four scenes: A (two paragraphs), B (a speech), C, D.
struct FourScenes {
    FourScenes() {
        QMRegisterClipboardFormats();
        QMClipboardImp::SetInstance(&clipboard);
        QMSceneScrapFactory::SetInstance(new QMSceneCopyScrapFactory);
        doctest::Put(script.document, {{"INT. A", "Scene Heading"},
                                       {"Ann waits.", "Action"},
                                       {"INT. B", "Scene Heading"},
                                       {"BOB", "Character"},
                                       {"Hi.", "Dialogue"},
                                       {"INT. C", "Scene Heading"},
                                       {"Cold.", "Action"},
                                       {"INT. D", "Scene Heading"},
                                       {"Dark.", "Action"}});
        Script().RefreshSceneList();
    }
    ~FourScenes() {
        QMSceneScrapFactory::DestroyInstance();
        QMClipboardImp::SetInstance(nullptr);
    }
    QMScript& Script() { return script.document.GetScript(); }
    std::string Chars() { return script.Chars(); }
    std::string Headings() {
        Script().RefreshSceneList();
        std::string all;
        for (int32_t i = 0; i < Script().GetSceneCount(); ++i) all += Script().GetScene(i).GetHeadingText() + ";";
        return all;
    }
    bool Undo() { return script.document.DoCommand(QMCommandIDs::kUndo); }

    cmdtest::UndoableScript script;
    MapClipboard clipboard;
};
