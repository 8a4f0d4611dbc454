#include "QMScriptNoteRecord.h"

#include "QMColor.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMNameObject.h"
#include "QMOStream.h"
#include "QMTxText.h"

namespace {

constexpr const char* kNoteName = "QMScriptNote";

// The note's fields after the name-object's; the marker id and the flag
// are not kept by the note, so they go out as 0 and are skipped on reading.
class NoteRecord : public QMNameObject {
public:
    explicit NoteRecord(QMScriptNote& note) : QMNameObject(kNoteName), fNote(note) {}
    void Write(QMOStream& out) const override {
        QMNameObject::Write(out);
        out.WriteObject(fNote.GetText());
        WriteColor(out, fNote.GetColor());
        out.WriteString(fNote.GetType());
        out.WriteString(fNote.GetName());
        out.WriteInt32(0);
        out.WriteInt32(0);
    }
    void Read(QMIStream& in) override {
        QMNameObject::Read(in);
        in.ReadObject(fNote.GetText());
        QMColor color;
        ReadColor(in, color);
        fNote.SetColor(color);
        std::string type, name;
        in.ReadString(type);
        in.ReadString(name);
        fNote.SetType(type);
        fNote.SetName(name);
        int32_t markerID = 0, flag = 0;
        in.ReadInt32(markerID);
        in.ReadInt32(flag);
        // The setters stamp the time; the record carries none, so the
        // note has none until the paste gives it one.
        fNote.SetCreated(boost::posix_time::ptime());
        fNote.SetModified(boost::posix_time::ptime());
    }

private:
    QMScriptNote& fNote;
};

}  // namespace

std::string QMWriteScriptNoteRecord(const QMScriptNote& note) {
    QMScriptNote copy = note;
    QMMemObject block(256, 256);
    {
        QMOStream out(block);
        NoteRecord(copy).Write(out);
    }
    return std::string(block.GetData(), static_cast<size_t>(block.GetLength()));
}

QMScriptNote QMReadScriptNoteRecord(const std::string& bytes) {
    QMScriptNote note;
    QMMemObject block(static_cast<int32_t>(bytes.size()) + 1, 256);
    block.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    QMIStream in(block);
    in.Rewind();
    NoteRecord record(note);
    record.Read(in);
    return note;
}
