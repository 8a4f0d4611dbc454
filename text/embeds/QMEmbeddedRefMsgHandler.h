#pragma once

// What a text does with the program's embeds in it: the embed procedure
// (QMEmbedProc) hands every draw, measure, click and dispose of an embed
// whose kind the text's handler claims to that handler. A text holds at
// most one and deletes it with itself.

#include <cstdint>

#include "QMPoint.h"
#include "QMRect.h"

class QMGraphics;
class QMTxText;
struct TxEmbedRef;

enum class QMEmbedClick { kSingle, kDouble };

class QMEmbeddedRefMsgHandler {
public:
    virtual ~QMEmbeddedRefMsgHandler() = default;

    virtual bool HandlesKind(int32_t kind) const = 0;
    virtual void DrawEmbed(int32_t kind, QMTxText& text, const TxEmbedRef& embed, QMGraphics& graphics,
                           const QMRect& rect) = 0;
    // `offset` is where the embed's two characters start.
    virtual void ClickEmbed(int32_t kind, QMTxText& text, const TxEmbedRef& embed, int32_t offset,
                            QMEmbedClick click) = 0;
    virtual QMPoint GetEmbedSize(int32_t kind, QMTxText& text, const TxEmbedRef& embed, QMGraphics& graphics) = 0;
    virtual int32_t GetEmbedDescent(QMTxText& text, const TxEmbedRef& embed) = 0;
    virtual void DisposeEmbed(int32_t kind, QMTxText& text, TxEmbedRef& embed) = 0;
};

// Every plain text: claims no kind.
class QMEmbeddedMsgHandler : public QMEmbeddedRefMsgHandler {
public:
    bool HandlesKind(int32_t) const override { return false; }
    void DrawEmbed(int32_t, QMTxText&, const TxEmbedRef&, QMGraphics&, const QMRect&) override {}
    void ClickEmbed(int32_t, QMTxText&, const TxEmbedRef&, int32_t, QMEmbedClick) override {}
    QMPoint GetEmbedSize(int32_t, QMTxText&, const TxEmbedRef&, QMGraphics&) override { return {0, 0}; }
    int32_t GetEmbedDescent(QMTxText& text, const TxEmbedRef& embed) override;
    void DisposeEmbed(int32_t, QMTxText&, TxEmbedRef&) override {}
};

// Header and footer texts: their fields (kind 2).
class QMEmbeddedHeaderMsgHandler : public QMEmbeddedRefMsgHandler {
public:
    // A field's box is its text plus an eighth of an inch.
    static constexpr int32_t kFieldPadding = 9;

    bool HandlesKind(int32_t kind) const override;
    void DrawEmbed(int32_t kind, QMTxText& text, const TxEmbedRef& embed, QMGraphics& graphics,
                   const QMRect& rect) override;
    // Either click selects the field's two characters.
    void ClickEmbed(int32_t kind, QMTxText& text, const TxEmbedRef& embed, int32_t offset,
                    QMEmbedClick click) override;
    // The field text's width + kFieldPadding, and the embed's height.
    QMPoint GetEmbedSize(int32_t kind, QMTxText& text, const TxEmbedRef& embed, QMGraphics& graphics) override;
    int32_t GetEmbedDescent(QMTxText& text, const TxEmbedRef& embed) override;
    void DisposeEmbed(int32_t kind, QMTxText& text, TxEmbedRef& embed) override;
};

// Frees an embed's data block (the record in it); shared by the handlers.
void QMFreeEmbedData(TxEmbedRef& embed);
