#pragma once

// Offscreen drawing and page devices.
//
// Offscreen drawing goes into a memory bitmap through the engine's default
// device and is copied to the document's context when it ends. A bitmap
// larger than the globals' offscreen byte limit is drawn in bands, top to
// bottom: TxEndOffscreen answers 0 while another band follows, and the
// caller draws again into the band it is given:
//
//     TxRect band; TxPoint offset;
//     TxBeginOffscreen(document, area, &band, &offset, 0);
//     do { draw(band); } while (!TxEndOffscreen(document, 0, &band, &offset));
//
// Offscreen drawing nests; only the outermost level makes the bitmap.

#include <cstdint>

#include "TxDevice.h"
#include "TxTypes.h"

void TxBeginOffscreen(TxDocRef document, const TxRect& rect, TxRect* band, TxPoint* offset, int32_t value);
// 1 when drawing is done, 0 when the caller must draw the next band.
int32_t TxEndOffscreen(TxDocRef document, int32_t value, TxRect* band, TxPoint* offset);
bool TxIsOffscreenActive(TxDocRef document);

// Drawing a page into another device (printing, page images): the page
// device's context maps the document's resolution to its own, and with the
// page font mode on every font selection makes a fresh font.
void TxBeginPageDevice(TxDocRef document, TxDevice* pageDevice, int32_t offset, const TxRect& rect);
void TxEndPageDevice(TxDocRef document, TxDevice* pageDevice);
