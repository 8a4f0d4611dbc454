#pragma once

// Reads arbitrary bytes as a cloud server's answer, the way a request
// reads its response from the connection (the header up to its blank
// line, then the body its length names), and the body as the project and
// version lists the program takes from it. Shared by the fuzz target and
// the regression test that replays its corpus.
//
// Nothing may crash, report to a sanitizer, throw or hang, whatever the
// server sent.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "QMTarnbeckData.h"
#include "QMTarnbeckProject.h"
#include "QMTarnbeckSocket.h"
#include "QMTarnbeckVersion.h"

namespace qmfuzz {

// A connection whose server sends the given bytes and then hangs up.
class ReplaySocket : public QMTarnbeckSocket {
public:
    explicit ReplaySocket(std::string_view bytes) : fBytes(bytes) {}
    QMTarnbeckData& GetResponseData() override { return fResponse; }
    int GetStatus() const override { return kConnected; }
    bool IsOpen() const override { return fAt < fBytes.size(); }
    void Write(const std::string&) override {}
    std::string ReadUntil(const std::string& delimiter) override {
        // Whole reads of up to 512 bytes, as a connection hands them over.
        std::string received;
        while (fAt < fBytes.size() && received.find(delimiter) == std::string::npos) received += Take(512);
        return received;
    }
    std::string Read(int32_t count) override {
        if (count <= 0) return {};
        std::string received;
        while (fAt < fBytes.size() && received.size() < size_t(count)) received += Take(512);
        return received.size() < size_t(count) ? std::string() : received;
    }

private:
    std::string Take(size_t most) {
        const std::string_view piece = fBytes.substr(fAt, most);
        fAt += piece.size();
        return std::string(piece);
    }

    std::string_view fBytes;
    size_t fAt = 0;
    QMTarnbeckData fResponse;
};

inline void ReadCloudAnswer(const uint8_t* data, size_t size) {
    ReplaySocket socket(std::string_view(reinterpret_cast<const char*>(data), size));
    QMTarnbeckData response;
    response.ReadFromSocket(socket);
    (void)response.GetAction();
    (void)response.GetContentLength();
    for (const auto& [name, value] : response.GetFields()) (void)response.GetFieldAsInt(name);
    (void)ParseProjectList(response.GetBody());
    (void)ParseVersionList(response.GetBody());
}

}  // namespace qmfuzz
