#pragma once

// One scene drawn as a rectangle of a scene pane: an index card (the card
// grid, printed card sheets) or an outline row. An item is made for one
// drawing, measuring or hit test and dropped afterwards; it reads the
// scene through the script on every call and keeps only the flags its
// maker passed in.
//
//   +--------------------------------------------+   frame band, fill
//   | 12  INT. KITCHEN - DAY               p.3   |   heading line
//   |--------------------------------------------|   red separator (cards)
//   | +----------------------------------------+ |
//   | | summary, or the scene's script text    | |   body
//   | +----------------------------------------+ |
//   +--------------------------------------------+

#include <cstdint>
#include <memory>
#include <string>

#include "QMColor.h"
#include "QMFontSpec.h"
#include "QMGraphics.h"
#include "QMRect.h"
#include "QMScene.h"
#include "QMSplitViewState.h"

class QMScript;

// The flags a pane (or the card printer) reads when it makes an item.
struct QMSceneItemFlags {
    bool paneHasFocus = false;
    bool selected = false;
    bool current = false;  // the pane's current item: only it shows placeholder texts
    bool highlight = false;  // a black frame around the fill (printed cards)
};

class QMSceneItemImp {
public:
    QMSceneItemImp(int32_t index, QMScript* script, const QMGraphics& graphics, const QMFontSpec& font,
                   const QMSceneItemFlags& flags);
    virtual ~QMSceneItemImp() = default;
    QMSceneItemImp(const QMSceneItemImp&) = delete;
    QMSceneItemImp& operator=(const QMSceneItemImp&) = delete;

    virtual QMRect GetTitleRect() = 0;
    virtual QMRect GetSummaryRect() = 0;
    virtual int32_t GetTopInset() const = 0;
    virtual int32_t GetBottomInset() const = 0;
    virtual void DrawBody() = 0;
    virtual void DrawSeparator() {}
    virtual std::string GetSummaryPlaceholder() const = 0;
    virtual QMRect GetBounds() = 0;

    // Frame, scene number, page label, heading, body, separator.
    void Draw();
    int32_t GetHeadingLineHeight();
    QMRect GetHeadingRect();
    QMRect GetBodyRect();
    QMRect GetHeadingTextRect();
    QMRect GetSceneNumberRect();
    QMRect GetPageLabelRect();
    QMColor GetFillColor() const;

    void DrawFrame();
    void DrawSceneNumber();
    void DrawPageLabel();
    void DrawHeading();
    void DrawTitle();
    void DrawSummary();

    // The derived fonts; each leaves the item font as it is.
    QMFontSpec HeadingFont(bool placeholder) const;
    QMFontSpec TitleFont(bool placeholder) const;
    QMFontSpec BodyFont(bool placeholder) const;
    QMFontSpec SceneNumberFont() const;
    QMFontSpec PageLabelFont() const;

protected:
    QMScene GetScene() const;
    // Ascent + descent + leading of the font on the item's graphics.
    int32_t LineHeight(const QMFontSpec& font);
    std::string SceneNumberLabel() const;
    std::string PageLabel() const;

    bool fCurrent;
    QMFontSpec fFont;
    bool fPaneHasFocus;
    bool fSelected;
    QMGraphics fGraphics;
    QMScript* fScript;  // not owned
    int32_t fIndex;
    bool fHighlight;
};

class QMIndexCard : public QMSceneItemImp {
public:
    QMIndexCard(int32_t index, const QMRect& bounds, QMScript* script, const QMGraphics& graphics,
                const QMFontSpec& font, const QMSceneItemFlags& flags, bool showScriptText);

    QMRect GetTitleRect() override { return {}; }
    QMRect GetSummaryRect() override;
    int32_t GetTopInset() const override { return 12; }
    int32_t GetBottomInset() const override { return 6; }
    void DrawBody() override;
    void DrawSeparator() override;
    std::string GetSummaryPlaceholder() const override { return "Add Scene Summary"; }
    QMRect GetBounds() override { return fBounds; }

    void DrawScriptText(const QMRect& inner);

private:
    QMRect fBounds;
    bool fShowScriptText;
};

class QMOutlineRow : public QMSceneItemImp {
public:
    QMOutlineRow(int32_t index, int32_t width, QMScript* script, const QMGraphics& graphics, const QMFontSpec& font,
                 const QMSceneItemFlags& flags, const QMOutlineFields& fields, int32_t top, int32_t left);

    QMRect GetTitleRect() override;
    QMRect GetSummaryRect() override;
    int32_t GetTopInset() const override { return 3; }
    int32_t GetBottomInset() const override { return 3; }
    void DrawBody() override;
    std::string GetSummaryPlaceholder() const override { return {}; }
    QMRect GetBounds() override;

    int32_t GetRowHeight() { return GetBounds().height; }
    QMRect GetActionRect();
    void DrawAction();
    // The text of the scene's first Action paragraph (capitals when its
    // element's font asks for them); empty without one.
    std::string GetActionText() const;

private:
    int32_t FieldHeight(bool shown, const QMFontSpec& font) { return shown ? LineHeight(font) + 2 : 0; }

    QMOutlineFields fFields;
    int32_t fWidth;
    int32_t fTop;
    int32_t fLeft;
};

// The handle through which panes hold an item; copies share it.
class QMSceneItem {
public:
    explicit QMSceneItem(std::unique_ptr<QMSceneItemImp> item) : fItem(std::move(item)) {}
    void Draw() { fItem->Draw(); }
    QMRect GetHeadingTextRect() { return fItem->GetHeadingTextRect(); }
    QMRect GetTitleRect() { return fItem->GetTitleRect(); }
    QMRect GetSummaryRect() { return fItem->GetSummaryRect(); }
    QMRect GetBodyRect() { return fItem->GetBodyRect(); }
    QMSceneItemImp& Imp() { return *fItem; }

private:
    std::shared_ptr<QMSceneItemImp> fItem;
};

// Whether the point lies inside the rectangle (left and top inclusive).
bool QMRectHolds(const QMRect& rect, int32_t x, int32_t y);
