#pragma once

// One revision set of a script: its label (the name), the mark printed in
// the margin beside revised lines, the colour of revised text, the colour
// of the paper its pages go out on, the style bits of revised text and
// whether the pass is a full draft. Character runs of the script text
// carry the set's id (0: not revised).

#include <array>
#include <cstdint>
#include <string>

#include "QMColor.h"
#include "QMNameObject.h"

// The ten page colours in the order of the industry (and of the
// Revisions dialog): white (no colour), blue, pink, yellow, green,
// goldenrod, buff, salmon, cherry, tan.
inline constexpr std::array<QMColor, 10> kQMRevisionPageColors = {
    QMColor(255 * 257, 255 * 257, 255 * 257), QMColor(198 * 257, 237 * 257, 254 * 257),
    QMColor(253 * 257, 204 * 257, 212 * 257), QMColor(253 * 257, 255 * 257, 171 * 257),
    QMColor(209 * 257, 254 * 257, 208 * 257), QMColor(250 * 257, 205 * 257, 57 * 257),
    QMColor(252 * 257, 237 * 257, 157 * 257), QMColor(248 * 257, 174 * 257, 142 * 257),
    QMColor(251 * 257, 164 * 257, 180 * 257), QMColor(253 * 257, 241 * 257, 199 * 257),
};

// Style bits the revision-set editor offers (the engine's attributes).
inline constexpr uint32_t kQMRevisionUnderline = 0x4;
inline constexpr uint32_t kQMRevisionWordUnderline = 0x100;
inline constexpr uint32_t kQMRevisionDottedUnderline = 0x200;
inline constexpr uint32_t kQMRevisionStrikeOut = 0x800;

class QMRevisionObject : public QMNameObject {
public:
    QMRevisionObject() = default;

    // The name, the text colour ("Red", "Green", "Blue"), the id, the
    // style and the mark. The page colour, the full-draft flag and the
    // mark caches are not stored.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    std::string GetMark() const { return fMark; }
    // The cached measures of the old mark no longer hold.
    void SetMark(const std::string& mark);
    QMColor GetPageColor() const { return fPageColor; }
    // Only one of the ten page colours is taken; any other is ignored.
    void SetPageColor(const QMColor& color);
    QMColor GetColor() const { return fColor; }
    void SetColor(const QMColor& color) { fColor = color; }
    int32_t GetID() const { return fID; }
    void SetID(int32_t id) { fID = id; }
    uint32_t GetStyle() const { return fStyle; }
    void SetStyle(uint32_t style) { fStyle = style; }
    bool IsFullRevision() const { return fFullRevision; }
    void SetFullRevision(bool full) { fFullRevision = full; }

    static bool IsValidPageColor(const QMColor& color);

    // What drawing the margin mark measured of it, kept until the mark
    // changes.
    struct Extent {
        int32_t width = 0;
        int32_t height = 0;
    };
    struct Metrics {
        int32_t ascent = 0;
        int32_t descent = 0;
        int32_t leading = 0;
    };
    Extent GetMarkExtent() const { return fMarkExtent; }
    void SetMarkExtent(int32_t width, int32_t height);
    Metrics GetMarkMetrics() const { return fMarkMetrics; }
    void SetMarkMetrics(int32_t ascent, int32_t descent, int32_t leading);
    void InvalidateMarkCache();
    bool IsMarkCacheStale() const { return fExtentStale || fMetricsStale; }

    // The set a script gets when it has none: "Red", mark "*", red text on
    // white pages, id 1.
    static QMRevisionObject DefaultSet();

private:
    std::string fMark = "*";
    QMColor fPageColor = kQMRevisionPageColors[0];
    QMColor fColor;
    int32_t fID = 0;
    uint32_t fStyle = 0;
    bool fFullRevision = false;
    Extent fMarkExtent;
    Metrics fMarkMetrics;
    bool fExtentStale = true;
    bool fMetricsStale = true;
};
