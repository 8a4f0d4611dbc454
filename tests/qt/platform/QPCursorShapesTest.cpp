/*
 * Checks which cursor each shape number yields: Qt's standard shapes for some, drawn bitmaps for
 * others, and one shared default for unknown numbers. Drawn cursors are compared by the cache key
 * of their pixmap, which copies of one image share and separately drawn images do not.
 */
#include "QPCursorShapes.h"

#include <QCursor>
#include <QWidget>
#include <gtest/gtest.h>


TEST(QPCursorShapes, ShapeNumbersMapToTheirCursors) {
    const struct {
        int shape;
        Qt::CursorShape cursor;
    } systemShapes[] = {{1, Qt::ArrowCursor},   {2, Qt::WaitCursor},      {3, Qt::IBeamCursor},
                        {8, Qt::SizeAllCursor}, {9, Qt::SizeFDiagCursor}, {10, Qt::SizeBDiagCursor}};
    for (const auto& row : systemShapes) EXPECT_EQ(QPCursorForShape(row.shape).shape(), row.cursor) << row.shape;

    // The program's own four: drawn, each its own image, the same one on
    // every call; any other number is the default one.
    const qint64 fallback = QPCursorForShape(0).pixmap().cacheKey();
    // Slot 0 holds the default cursor's key and slots 1 to 3 are filled from shapes 4, 5 and 7, so
    // the pairwise check below also proves that none of them is the default.
    qint64 seen[4] = {fallback, 0, 0, 0};
    int index = 1;
    for (const int shape : {4, 5, 7}) {
        const QCursor cursor = QPCursorForShape(shape);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << shape;
        EXPECT_FALSE(cursor.pixmap().isNull()) << shape;
        EXPECT_EQ(cursor.pixmap().cacheKey(), QPCursorForShape(shape).pixmap().cacheKey()) << shape;
        seen[index++] = cursor.pixmap().cacheKey();
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(seen[i], seen[j]);
    // 6 lies between drawn shapes and still gets the default, as do numbers beyond the range and
    // negative ones.
    for (const int shape : {6, 11, 200, -1}) EXPECT_EQ(QPCursorForShape(shape).pixmap().cacheKey(), fallback) << shape;

    QWidget widget;
    SetCursorShape(widget, 3);
    EXPECT_EQ(widget.cursor().shape(), Qt::IBeamCursor);
}
