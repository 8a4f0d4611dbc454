#pragma once

// The handler of the program's embeds in a script text: legacy note
// anchors (kind 1, invisible until the note manager converts them),
// dual-dialogue blocks (kind 3) and omitted-scene markers (kind 4).

#include "QMEmbeddedRefMsgHandler.h"

// What the handler asks of the script text it serves.
class QMScriptEmbedState {
public:
    virtual ~QMScriptEmbedState() = default;
    // The script notes' switch that hides omitted scenes (while printing).
    virtual bool HidesOmittedScenes() const = 0;
    // The text is being drawn as a page image (printing, page previews).
    virtual bool IsDrawingPageImage() const = 0;
};

class QMEmbeddedQMTextMsgHandler : public QMEmbeddedRefMsgHandler {
public:
    // The state stays the caller's and outlives the handler.
    explicit QMEmbeddedQMTextMsgHandler(const QMScriptEmbedState& state) : fState(state) {}

    bool HandlesKind(int32_t kind) const override;
    // A dual-dialogue block's two columns; an omitted-scene marker in the
    // text's colours, unless omitted scenes are hidden; nothing for the
    // others.
    void DrawEmbed(int32_t kind, QMTxText& text, const TxEmbedRef& embed, QMGraphics& graphics,
                   const QMRect& rect) override;
    // A click on a block or marker selects its two characters; a double
    // click opens it (QMEmbeddedObjectActions.h).
    void ClickEmbed(int32_t kind, QMTxText& text, const TxEmbedRef& embed, int32_t offset,
                    QMEmbedClick click) override;
    // A marker is 12 by 12 on screen and nothing on a page image or while
    // hidden; a block takes its record's width and keeps the height it was
    // laid out at.
    QMPoint GetEmbedSize(int32_t kind, QMTxText& text, const TxEmbedRef& embed, QMGraphics& graphics) override;
    int32_t GetEmbedDescent(QMTxText& text, const TxEmbedRef& embed) override;
    // Note anchors and markers free their data.
    void DisposeEmbed(int32_t kind, QMTxText& text, TxEmbedRef& embed) override;

private:
    const QMScriptEmbedState& fState;
};
