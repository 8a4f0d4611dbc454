#pragma once

// The note-flag images, held program-wide: a black flag on white used as
// the mask (code 0) and seven squares in the note colours (codes 1 to 7),
// each 39 by 39 pixels. Drawing an image (QPGraphicsImp::DrawImage)
// paints the flag in the square's colour.

#include <QImage>
#include <map>

#include "QMAbstractSingleton.h"

class QPImageFactory : public QMAbstractSingleton<QPImageFactory> {
public:
    // The image of the code; null for a code without one. The factory
    // keeps it.
    virtual const QImage* GetBitmap(int32_t) const { return nullptr; }
};

class QPImageFactoryImp : public QPImageFactory {
public:
    // Makes the eight images.
    QPImageFactoryImp();

    const QImage* GetBitmap(int32_t code) const override;

private:
    std::map<int32_t, QImage> fImages;
};
