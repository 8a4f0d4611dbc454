#pragma once

// One message of the cloud service's protocol: an ordered list of named
// header fields and a body of raw bytes.
//
//   Username<TAB>ann<CR LF>
//   Password<TAB>secret<CR LF>
//   Content-Length<TAB>0<CR LF>
//   Action<TAB>login request<CR LF>
//   <CR LF>
//   <body: Content-Length bytes>
//
// Values are held as they travel (UTF-8); the text operations convert from
// and to the program's code page. A CR LF inside a value travels as the
// escape TAB "InsHeadEndRecord. " TAB so that the value stays on its line.
// Names are compared exactly; the first field of a name answers.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QMTarnbeckSocket;

class QMTarnbeckData {
public:
    QMTarnbeckData() = default;
    // A request carrying the session manager's user name and password.
    QMTarnbeckData(std::string_view action, std::string body);
    // A request carrying the given user name and password.
    QMTarnbeckData(std::string_view username, std::string_view password, std::string_view action, std::string body);

    // The value of the first field of the name in the program's code page;
    // empty when there is none.
    std::string GetField(std::string_view name) const;
    // The value read as a whole decimal integer; 0 when missing or not one.
    int32_t GetFieldAsInt(std::string_view name) const;
    // The value as it travels, or nothing.
    const std::string* FindWireField(std::string_view name) const;
    std::string GetAction() const;
    int32_t GetContentLength() const;

    // Appends a field; a text value is converted to UTF-8 first.
    void AddField(std::string_view name, std::string_view text);
    void AddField(std::string_view name, int32_t value);
    void AddWireField(std::string_view name, std::string wireValue);
    // Replaces the value of every field of the name; nothing when none.
    void SetField(std::string_view name, std::string_view text);
    void SetField(std::string_view name, int32_t value);

    // Stores the body and brings "Content-Length" to its length.
    void SetBody(std::string body);
    const std::string& GetBody() const { return fBody; }
    const std::vector<std::pair<std::string, std::string>>& GetFields() const { return fFields; }

    // The message as it travels.
    std::string Serialize() const;

    // Fills the fields from a header block (the bytes before the blank line,
    // without it): one field per line holding a TAB.
    void ParseHeaderBlock(std::string_view header);

    // Writes the message when the socket is open.
    void WriteToSocket(QMTarnbeckSocket& socket) const;
    enum class ReadResult {
        kWhole,
        kNoHeader,      // the connection ended (or the read failed) before the blank line
        kBodyCut,       // the body ended before the length its header gave
        kBodyTooLarge,  // the header gave a length no body of this program may have
    };
    // Reads a response and adds it to this message. A response that is not
    // whole adds nothing.
    ReadResult ReadFromSocket(QMTarnbeckSocket& socket);

private:
    void SetWireField(std::string_view name, const std::string& wireValue);

    std::vector<std::pair<std::string, std::string>> fFields;
    std::string fBody;
};

// Reads a whole decimal integer (an optional minus sign and digits, nothing
// else), or nothing.
bool ParseWholeInteger(std::string_view text, int32_t& value);
