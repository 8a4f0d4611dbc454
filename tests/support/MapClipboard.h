#pragma once

// A clipboard that keeps each format's bytes in a map, for tests that copy
// and paste without a window system.

#include <cstdint>
#include <map>
#include <string>

#include "QMClipboardImp.h"

class MapClipboard : public QMClipboardImp {
public:
    bool IsFormatAvailable(const QMFourCharCode& format) override { return data.count(format.GetValue()) != 0; }
    void SetData(const QMFourCharCode& format, const std::string& bytes) override { data[format.GetValue()] = bytes; }
    std::string GetData(const QMFourCharCode& format) override {
        const auto found = data.find(format.GetValue());
        return found == data.end() ? std::string() : found->second;
    }
    void Clear() override { data.clear(); }
    size_t GetTextSize(const std::string& text) override { return text.size() + 1; }
    std::map<uint32_t, std::string> data;
};
