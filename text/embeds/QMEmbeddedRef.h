#pragma once

// An object that sits inside a paragraph of engine text without being
// characters: a header or footer field, an omitted-scene marker, a
// dual-dialogue block, a scene summary, a legacy script-note anchor. The
// engine knows it only as an embed of the program's type (12) whose data
// block holds the reference's record; a reference object is rebuilt from
// that data whenever it is needed and stored back when it changes.
//
// Record (binary stream, big-endian): kind (int32), value (uint32), and
// only for kinds above 6 the owner value (uint32). Every subclass writes
// its own fields and then 44 reserved zero bytes, which no reader reads:
// the record's length skips them, and whatever else a newer writer added.

#include <cstdint>
#include <memory>
#include <string>

#include "QMPoint.h"
#include "QMRect.h"
#include "QMStreamObject.h"
#include "TxTypes.h"

class QMGraphics;
class QMTxText;
struct TxEmbedRef;

namespace QMEmbeddedRefKind {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kScriptNote = 1;
inline constexpr int32_t kHeaderField = 2;
inline constexpr int32_t kDualDialogue = 3;
inline constexpr int32_t kOmittedScene = 4;
inline constexpr int32_t kSceneSummary = 7;
// Kinds above this one carry the owner value in their record.
inline constexpr int32_t kLastWithoutOwner = 6;
}  // namespace QMEmbeddedRefKind

// The engine embed type and flags of every program embed.
inline constexpr int32_t kQMEmbedType = 12;
inline constexpr uint32_t kQMEmbedFlags = 0x150000;
inline constexpr int32_t kQMEmbedReservedBytes = 44;

class QMEmbeddedRef : public QMStreamObject {
public:
    explicit QMEmbeddedRef(int32_t kind = QMEmbeddedRefKind::kNone, uint32_t value = 0, uint32_t ownerValue = 0);
    // Bound to the embed, with the state its data holds.
    explicit QMEmbeddedRef(TxBlockRef embed);
    // The state a locked embed record's data holds, unbound.
    explicit QMEmbeddedRef(const TxEmbedRef& record);
    ~QMEmbeddedRef() override;

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // Width (x) and height (y) in points; (0, 0) here.
    virtual QMPoint GetSize(QMGraphics& graphics) const;
    virtual void Draw(QMGraphics& graphics, const QMRect& rect) const;
    // A fifth of the height, for every kind.
    virtual int32_t GetDescent(QMGraphics& graphics) const { return GetSize(graphics).y / 5; }

    // Reads the bound embed's data again; nothing when unbound.
    void Rebind();
    // Gives the bound embed a new data block holding this reference's
    // record and frees the old one; nothing when unbound.
    void Store() const;
    TxBlockRef GetBoundEmbed() const { return fBoundEmbed; }

    uint32_t GetValue() const { return fValue; }
    uint32_t GetOwnerValue() const { return fOwnerValue; }

    // The record as it lies in an embed's data: its length, then the body.
    std::string GetRecordBytes() const;

    // Binds to the embed (or not, for a record) and reads its data with
    // this object's own Read; subclass constructors call them, since a base
    // constructor cannot reach the subclass's Read.
    void LoadFrom(TxBlockRef embed);
    void LoadFrom(const TxEmbedRef& record);

    int32_t kind;

protected:
    // The subclasses' trailer.
    static void WriteReserved(QMOStream& out);

private:
    void ReadData(TxBlockRef data);

    uint32_t fValue;
    uint32_t fOwnerValue;
    TxBlockRef fBoundEmbed = 0;  // not owned
};

// A reference that carries a text (omitted scenes, legacy note anchors):
// its record adds the text as a record after the base fields.
class QMEmbeddedTextRef : public QMEmbeddedRef {
public:
    // With an empty text.
    explicit QMEmbeddedTextRef(int32_t kind = QMEmbeddedRefKind::kNone, uint32_t value = 0,
                               uint32_t ownerValue = 0);

    QMTxText& GetText() const { return *fText; }
    // The carried text becomes a copy of the given one.
    void SetText(QMTxText& text);

protected:
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    std::shared_ptr<QMTxText> fText;
};
