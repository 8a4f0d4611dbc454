#pragma once

// Reads arbitrary bytes as what a second start of the program sends the
// running copy over the user's local socket, in pieces of the sizes the
// first input byte chooses. Shared by the fuzz target and the regression
// test that replays its corpus.
//
// A request that reads as whole must be exactly the request its path
// encodes to; a bad one must say why. Anything else is a bug.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "QMSingleInstanceMessage.h"

namespace qmfuzz {

inline void ReadSingleInstanceRequest(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const size_t piece = size_t(data[0]) + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    using Reader = QMSingleInstanceMessage::RequestReader;
    Reader reader;
    for (size_t at = 0; at < bytes.size(); at += piece) reader.Feed(bytes.substr(at, piece));
    switch (reader.GetState()) {
    case Reader::State::kComplete:
        if (QMSingleInstanceMessage::EncodeRequest(reader.GetPath()) != bytes) std::abort();
        break;
    case Reader::State::kBad:
        if (reader.GetProblem().empty()) std::abort();  // refused without a reason
        break;
    case Reader::State::kIncomplete:
        break;
    }
}

}  // namespace qmfuzz
