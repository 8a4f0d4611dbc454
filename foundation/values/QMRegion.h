#pragma once

// A drawing region: an area built by adding, subtracting and intersecting
// rectangles and other regions, handed to the graphics layer as a clip area.
//
// The area is kept as a list of disjoint rectangles with positive size, so
// every operation is exact and the platform layer can turn the list into its
// own clip region. Edges are held in 64 bits: moving or widening a region
// near the ends of the 32-bit range cannot overflow.
//
// A region that has never been given an area ("without area") differs from
// an empty one only in how the first operation treats it: uniting into it or
// adding a rectangle makes it a copy of the other operand, while subtracting
// or intersecting makes it empty.

#include <cstdint>
#include <vector>

#include "QMRect.h"

class QMRegion {
public:
    // A region without area.
    QMRegion() = default;
    // A region that is exactly the rectangle.
    explicit QMRegion(const QMRect& rect);

    // Copies are independent of the region they were made from.
    QMRegion(const QMRegion& other);
    QMRegion& operator=(const QMRegion& other);
    virtual ~QMRegion() = default;

    bool HasArea() const { return fHasArea; }
    bool IsEmpty() const { return fBoxes.empty(); }

    void Union(const QMRegion& other);
    void Subtract(const QMRegion& other);
    void Intersect(const QMRegion& other);

    void AddRect(const QMRect& rect);
    void SubtractRect(const QMRect& rect);
    void IntersectRect(const QMRect& rect);

    void Offset(int32_t dx, int32_t dy);
    // Positive values widen the region by that much on each side, negative
    // values narrow it.
    void Inflate(int32_t dx, int32_t dy);

    // The smallest rectangle around the region; all zero when it is empty.
    QMRect GetBounds() const;
    // The disjoint rectangles that make up the area, for the platform layer.
    std::vector<QMRect> GetRects() const;

private:
    struct Box {
        int64_t left, top, right, bottom;
    };
    static Box ToBox(const QMRect& rect);
    static QMRect ToRect(const Box& box);
    static bool HasSize(const Box& box) { return box.left < box.right && box.top < box.bottom; }
    static void SubtractBox(const Box& from, const Box& cut, std::vector<Box>& out);

    void OffsetBoxes(int64_t dx, int64_t dy);
    void UniteBoxes(const std::vector<Box>& boxes);
    void SubtractBoxes(const std::vector<Box>& boxes);
    void IntersectBoxes(const std::vector<Box>& boxes);
    void Coalesce();

    std::vector<Box> fBoxes;
    bool fHasArea = false;
};
