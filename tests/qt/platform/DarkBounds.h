#pragma once

// What a person would see of an image drawn on white: where its dark
// pixels lie.

#include <QImage>
#include <QRect>

// The bounds of the image's dark pixels (empty when there are none).
inline QRect DarkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 128) bounds |= QRect(x, y, 1, 1);
    return bounds;
}
