#pragma once

// The embed procedure of every program embed. The engine calls it by
// verb; it rebuilds the reference to learn its kind and passes the call to
// the handler of the text that owns the engine document when that handler
// claims the kind, else to the engine's default procedure.
//
//   kTxEmbedDraw         DrawEmbed                         answers 1
//   kTxEmbedMeasure      size and descent into the record  answers 1
//   kTxEmbedMouseDown    ClickEmbed (single)               answers 1 (taken)
//   kTxEmbedDoubleClick  ClickEmbed (double)               answers 1 (taken)
//   kTxEmbedRelease      DisposeEmbed                      answers 0

#include <cstdint>
#include <optional>

#include "QMGraphics.h"
#include "TxEmbed.h"
#include "TxTypes.h"

int32_t QMEmbedProc(TxDocRef document, TxEmbedRef* embed, int32_t type, int32_t verb, int32_t value,
                    void* argument, intptr_t argument2);

// The graphics embeds are drawn and measured with for an engine document:
// the graphics of the text that owns it (QMTxText::CreateGraphics, over
// the context the document draws into now). Without a text, or before the
// program binds its graphics factory, there is none, and draw and measure
// leave the embed alone.
std::optional<QMGraphics> QMEmbedGraphicsFor(TxDocRef document);
