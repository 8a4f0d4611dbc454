/*
 * Keeps a message as an ordered list of header fields and a body, and turns it into wire form and
 * back. Values are stored as unescaped UTF-8: the text methods convert from and to the program's
 * code page, the wire methods pass values through unchanged, and escaping happens only in
 * Serialize and ParseHeaderBlock. ReadFromSocket gathers an answer in a temporary object and
 * merges it only when whole, so a failed read leaves this object as it was.
 */
#include "QMTarnbeckData.h"

#include <charconv>
#include <cstdint>

#include "QMCodePage.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckSocket.h"
#include "QMTarnbeckVocabulary.h"

namespace {

// Values end at their first NUL, as the program's texts do.
std::string_view UpToNul(std::string_view text) {
    const size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Decimal digits (nothing else) of a number above the largest 32-bit one.
bool IsBeyond32Bits(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    uint64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // 2147483647 still fits and gives false, 2147483648 gives true, and a number too long even for
    // 64 bits is caught by the range error.
    return error == std::errc::result_out_of_range || value > uint64_t(INT32_MAX);
}

}  // namespace

// The whole text must be one number: "-5" passes, while "12a", "+5" and " 5" fail. On failure
// value is left untouched.
bool ParseWholeInteger(std::string_view text, int32_t& value) {
    if (text.empty()) return false;
    int32_t parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end) return false;
    value = parsed;
    return true;
}

QMTarnbeckData::QMTarnbeckData(std::string_view action, std::string body) {
    const QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    // Without a manager the message goes out with empty credentials.
    const std::string username = manager ? manager->GetUsername() : std::string();
    const std::string password = manager ? manager->GetPassword() : std::string();
    *this = QMTarnbeckData(username, password, action, std::move(body));
}

QMTarnbeckData::QMTarnbeckData(std::string_view username, std::string_view password, std::string_view action,
                               std::string body) {
    AddField(QMTarnbeck::kUsername, username);
    AddField(QMTarnbeck::kPassword, password);
    // The length must be taken before the body is moved away below.
    AddField(QMTarnbeck::kContentLength, static_cast<int32_t>(body.size()));
    AddField(QMTarnbeck::kAction, action);
    fBody = std::move(body);
}

// A name can occur more than once, as AddWireField doesn't look for duplicates; the first one
// counts here.
const std::string* QMTarnbeckData::FindWireField(std::string_view name) const {
    for (const auto& [fieldName, value] : fFields)
        if (fieldName == name) return &value;
    return nullptr;
}

std::string QMTarnbeckData::GetField(std::string_view name) const {
    const std::string* value = FindWireField(name);
    return value ? QMCodePage::TextFromUTF8(UpToNul(*value)) : std::string();
}

// Answers 0 for a missing field, for text that is no number and for one beyond 32 bits, so callers
// can't tell these from a real 0.
int32_t QMTarnbeckData::GetFieldAsInt(std::string_view name) const {
    const std::string* wire = FindWireField(name);
    int32_t value = 0;
    if (!wire || !ParseWholeInteger(*wire, value)) return 0;
    return value;
}

std::string QMTarnbeckData::GetAction() const { return GetField(QMTarnbeck::kAction); }

int32_t QMTarnbeckData::GetContentLength() const { return GetFieldAsInt(QMTarnbeck::kContentLength); }

void QMTarnbeckData::AddField(std::string_view name, std::string_view text) {
    AddWireField(name, QMCodePage::ToUTF8(UpToNul(text)));
}

void QMTarnbeckData::AddField(std::string_view name, int32_t value) { AddWireField(name, std::to_string(value)); }

void QMTarnbeckData::AddWireField(std::string_view name, std::string wireValue) {
    fFields.emplace_back(std::string(name), std::move(wireValue));
}

// Changes every field of that name and adds none when there is none.
void QMTarnbeckData::SetWireField(std::string_view name, const std::string& wireValue) {
    for (auto& [fieldName, value] : fFields)
        if (fieldName == name) value = wireValue;
}

void QMTarnbeckData::SetField(std::string_view name, std::string_view text) {
    SetWireField(name, QMCodePage::ToUTF8(UpToNul(text)));
}

void QMTarnbeckData::SetField(std::string_view name, int32_t value) { SetWireField(name, std::to_string(value)); }

void QMTarnbeckData::SetBody(std::string body) {
    fBody = std::move(body);
    const auto length = static_cast<int32_t>(fBody.size());
    // SetField can't create the length field, so a message without one gets it added here.
    if (GetField(QMTarnbeck::kContentLength).empty())
        AddField(QMTarnbeck::kContentLength, length);
    else
        SetField(QMTarnbeck::kContentLength, length);
}

std::string QMTarnbeckData::Serialize() const {
    std::string wire;
    for (const auto& [name, value] : fFields) {
        wire += name;
        wire += QMTarnbeck::kFieldSeparator;
        wire += QMTarnbeck::EscapeHeaderValue(value);
        wire += QMTarnbeck::kLineEnd;
    }
    // The empty line ends the header and is written even when no body follows.
    wire += QMTarnbeck::kLineEnd;
    wire += fBody;
    return wire;
}

void QMTarnbeckData::ParseHeaderBlock(std::string_view header) {
    size_t start = 0;
    while (true) {
        const size_t end = header.find(QMTarnbeck::kLineEnd, start);
        const std::string_view line =
            header.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const size_t tab = line.find('\t');
        // A line without a tab is skipped. Only the first tab separates, so further tabs stay in
        // the value.
        if (tab != std::string_view::npos)
            AddWireField(line.substr(0, tab), QMTarnbeck::UnescapeHeaderValue(line.substr(tab + 1)));
        // The last line needs no line end, which suits ReadFromSocket, as it cuts the header off
        // before the closing mark.
        if (end == std::string_view::npos) break;
        start = end + QMTarnbeck::kLineEnd.size();
    }
}

void QMTarnbeckData::WriteToSocket(QMTarnbeckSocket& socket) const {
    if (socket.IsOpen()) socket.Write(Serialize());
}

QMTarnbeckData::ReadResult QMTarnbeckData::ReadFromSocket(QMTarnbeckSocket& socket) {
    const std::string received = socket.ReadUntil(std::string(QMTarnbeck::kHeaderEnd));
    const size_t blank = received.find(QMTarnbeck::kHeaderEnd);
    if (blank == std::string::npos) return ReadResult::kNoHeader;
    QMTarnbeckData response;
    response.ParseHeaderBlock(std::string_view(received).substr(0, blank));
    // Bytes that arrived together with the header are already the start of the body.
    std::string body = received.substr(blank + QMTarnbeck::kHeaderEnd.size());
    // Digits that make no 32-bit length announce a body of 2 GB or more:
    // not a body to read, nor one to take as empty.
    if (const std::string* announced = response.FindWireField(QMTarnbeck::kContentLength);
        announced != nullptr && IsBeyond32Bits(*announced))
        return ReadResult::kBodyTooLarge;
    const int32_t length = response.GetContentLength();
    // With no usable length there is no body, and bytes that came after the header are dropped.
    if (length <= 0) {
        body.clear();
    } else {
        // For a length of 1000 with 300 bytes already here, 700 are still to be read.
        const int64_t missing = int64_t(length) - int64_t(body.size());
        if (missing > 0) {
            const std::string rest = socket.Read(static_cast<int32_t>(missing));
            // A body cut short is no body: the sender broke off its answer.
            if (int64_t(rest.size()) < missing) return ReadResult::kBodyCut;
            body += rest;
        }
        response.SetBody(std::move(body));
    }
    // Appended after fields this object already holds, so on a shared name the older field is the
    // one found.
    for (auto& field : response.fFields) fFields.push_back(std::move(field));
    if (!response.fBody.empty()) SetBody(std::move(response.fBody));
    return ReadResult::kWhole;
}
