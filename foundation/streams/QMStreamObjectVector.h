#pragma once

// A vector of stream objects (or of strings) streamed as one counted run:
//
//   "VectorSize"   the element count
//   "Object_1" ..  each element, as a record (strings as plain strings)
//
// In the binary streams the names write nothing, so a vector of n objects
// is a 32-bit count followed by n records. The vector itself stays its
// owner's; this object only lives for one read or write.

#include <concepts>
#include <stdexcept>
#include <string>
#include <vector>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMStreamFunctions.h"
#include "QMStreamObject.h"

template <class T>
class QMStreamObjectVector : public QMStreamObject {
    static constexpr bool kIsString = std::same_as<T, std::string> || std::same_as<T, QMString>;
    static_assert(kIsString || std::derived_from<T, QMStreamObject>,
                  "elements are stream objects or strings");

public:
    // Over a vector to read into or write from.
    explicit QMStreamObjectVector(std::vector<T>& elements) : fElements(&elements), fConstElements(&elements) {}
    // Over a vector that is only written.
    explicit QMStreamObjectVector(const std::vector<T>& elements) : fConstElements(&elements) {}

    // Replaces the vector's elements with the stored ones. A stored count
    // beyond the records present gives trailing default elements, as older
    // writers relied on, but a count that not even the smallest elements
    // (a string or a record holds at least its length) could fit in the
    // bytes that remain is damage ("Corrupted file"), and so is a string
    // vector whose strings run out before its count.
    void Read(QMIStream& in) override {
        if (!fElements) throw std::logic_error("QMStreamObjectVector: reading into a const vector");
        int32_t count = 0;
        ReadNamedValue(in, "VectorSize", count);
        if (count > 0) in.CheckCount(count, kIsString ? in.MinStringSize() : QMIStream::kMinRecordSize);
        fElements->clear();
        fElements->reserve(static_cast<size_t>(std::max(count, 0)));
        for (int32_t i = 1; i <= count; ++i) {
            T element{};
            if constexpr (kIsString)
                if (!in.CanRead()) QMIStream::ThrowCorrupted();
            if (in.BeginKey(ElementName(i))) {
                ReadElement(in, element);
                in.EndKey();
            }
            fElements->push_back(std::move(element));
        }
    }

    void Write(QMOStream& out) const override {
        WriteNamedValue(out, "VectorSize", static_cast<int32_t>(fConstElements->size()));
        int32_t i = 0;
        for (const auto& element : *fConstElements) {
            out.BeginKey(ElementName(++i));
            if constexpr (kIsString)
                out.WriteString(element);
            else
                out.WriteObject(element);
            out.EndKey();
        }
    }

private:
    static std::string ElementName(int32_t i) { return "Object_" + std::to_string(i); }

    static void ReadElement(QMIStream& in, T& element) {
        if constexpr (kIsString)
            in.ReadString(element);
        else
            in.ReadObject(element);
    }

    std::vector<T>* fElements = nullptr;
    const std::vector<T>* fConstElements;
};
