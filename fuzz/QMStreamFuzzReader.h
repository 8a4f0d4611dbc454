#pragma once

// Reads arbitrary bytes the way the program's objects read saved files:
// an object whose fields are chosen by the data itself, so that every
// read operation, nested records, vectors, sets, colours and text reads
// all meet damaged input. Shared by the fuzz target and the regression
// test that replays the inputs it once failed on.
//
// Reading may fail only with QMException ("Corrupted file"); anything
// else (a crash, a sanitizer report, another exception, a hang) is a bug.

#include <cstdint>
#include <string>
#include <vector>

#include "QMColor.h"
#include "QMException.h"
#include "QMITextStream.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMMemStreamIMP.h"
#include "QMNameObject.h"
#include "QMOStream.h"
#include "QMSet.h"
#include "QMStreamFunctions.h"
#include "QMStreamObjectVector.h"

namespace qmfuzz {

class FuzzObject : public QMStreamObject {
public:
    explicit FuzzObject(int depth = 0) : fDepth(depth) {}

    void Read(QMIStream& in) override {
        // Each step reads a selector byte and then the value it names, until
        // the record (or the data) ends.
        for (int steps = 0; in.CanRead() && steps < 4096; ++steps) {
            uint8_t selector = 0;
            in.ReadByte(selector);
            ReadOne(in, selector % 20);
        }
    }
    void Write(QMOStream&) const override {}

private:
    void ReadOne(QMIStream& in, int which) {
        switch (which) {
            case 0: { int32_t v = 0; in.ReadInt32(v); break; }
            case 1: { int16_t v = 0; in.ReadInt16(v); break; }
            case 2: { bool v = false; in.ReadBool(v); break; }
            case 3: { uint32_t v = 0; in.ReadFourCC(v).ReadUInt32(v); break; }
            case 4: { std::string s; in.ReadString(s); break; }
            case 5: { QMString s; in.ReadString(s); break; }
            case 6: { std::vector<std::string> v; in.ReadStringVector(v); break; }
            case 7: { std::vector<QMString> v; in.ReadStringVector(v); break; }
            case 8: { QMRect r; in.ReadRect(r); break; }
            case 9: { QMGenericRange<int> r; std::pair<int32_t, int32_t> p; in.ReadRange(r).ReadIntPair(p); break; }
            case 10: {
                // Nesting is bounded by the object, as real object types are.
                if (fDepth < 64) {
                    FuzzObject child(fDepth + 1);
                    in.ReadObject(child);
                }
                break;
            }
            case 11: {
                std::vector<QMNameObject> names;
                QMStreamObjectVector<QMNameObject> vector(names);
                in.ReadObject(vector);
                break;
            }
            case 12: { QMSet set; in.ReadObject(set); set.IsOn("ACTION"); break; }
            case 13: { QMColor c; ReadColor(in, c); c.ToRGB(); break; }
            case 14: { QMMemObject block(0, 16); ReadMemObject(in, block); break; }
            case 15: {
                QMMemObject block(0, 16);
                QMOStream out(block);
                in.ReadStream(out);
                break;
            }
            case 16: { char buffer[64]; in.ReadBytes(buffer, 64); break; }
            case 17: { std::vector<std::string> v; QMStreamObjectVector<std::string> vector(v); vector.Read(in); break; }
            case 18: { int32_t v = 0; ReadNamedValue(in, "VectorSize", v); break; }
            default: { in.SetPosition(in.GetPosition()); break; }
        }
    }

    int fDepth;
};

inline void ReadBinary(const uint8_t* data, size_t size) {
    QMMemObject block(0, 256);
    block.Write(data, static_cast<int32_t>(size));
    QMIStream in(block);
    try {
        while (!in.AtEnd()) {
            const int32_t before = in.GetPosition();
            FuzzObject object;
            in.ReadObject(object);
            if (in.GetPosition() == before) break;
        }
    } catch (const QMException&) {
    }
}

inline void ReadText(const uint8_t* data, size_t size) {
    QMMemObject block(0, 256);
    block.Write(data, static_cast<int32_t>(size));
    QMMemStreamIMP imp(block);
    QMITextStream in(imp);
    try {
        for (int steps = 0; !in.AtEnd() && steps < 100000; ++steps) {
            const int32_t before = in.GetPosition();
            int32_t n = 0;
            int16_t s = 0;
            bool b = false;
            QMString word;
            std::vector<QMString> words;
            switch (steps % 5) {
                case 0: in.ReadLine(); break;
                case 1: in.ReadInt32(n).ReadInt16(s); break;
                case 2: in.ReadString(word).ReadBool(b); break;
                case 3: in.ReadStringVector(words); break;
                default: break;
            }
            if (steps % 5 == 4 && in.GetPosition() == before) in.SetPosition(before + 1);
        }
    } catch (const QMException&) {
    }
}

inline void ReadAll(const uint8_t* data, size_t size) {
    ReadBinary(data, size);
    ReadText(data, size);
}

}  // namespace qmfuzz
