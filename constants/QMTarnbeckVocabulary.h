#pragma once

// The words of the cloud versioning service's text wire format. A message is
// a block of header lines, "Name<tab>value<CR LF>", ended by an empty line,
// followed by a body of "Content-Length" bytes. Requests and responses are
// named in pairs: "login request" is answered by "login response".

#include <string>
#include <string_view>

namespace QMTarnbeck {

// Separators.
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kFieldSeparator = "\t";
inline constexpr std::string_view kHeaderEnd = "\r\n\r\n";
// Stands in a header value for each line end the value holds, so that the
// value stays on one header line.
inline constexpr std::string_view kValueEscape = "\tInsHeadEndRecord. \t";

// Header field names.
inline constexpr std::string_view kAction = "Action";
inline constexpr std::string_view kContentLength = "Content-Length";
inline constexpr std::string_view kUsername = "Username";
inline constexpr std::string_view kPassword = "Password";
inline constexpr std::string_view kProjectList = "ProjectList";
inline constexpr std::string_view kFilename = "Filename";
inline constexpr std::string_view kFileID = "FileID";
inline constexpr std::string_view kFileVersion = "FileVersion";
inline constexpr std::string_view kFileSaveDate = "FileSaveDate";
inline constexpr std::string_view kVersionComment = "VersionComment";
inline constexpr std::string_view kDraftName = "DraftName";

// The start of a field's header line: its name and the field separator.
std::string FieldPrefix(std::string_view field);

// Replaces each line end (CR LF) of a header value by the value escape.
std::string EscapeHeaderValue(std::string_view value);
// Turns each value escape back into a line end; applied to the value after
// the header line has been split at its first tab.
std::string UnescapeHeaderValue(std::string_view escaped);

// Action names. The request and response of each pair are spelt out here and
// tested against ResponseNameFor.
inline constexpr std::string_view kLoginRequest = "login request";
inline constexpr std::string_view kLoginResponse = "login response";
inline constexpr std::string_view kAddDocumentRequest = "add document request";
inline constexpr std::string_view kAddDocumentResponse = "add document response";
inline constexpr std::string_view kOpenFileRequest = "open file request";
inline constexpr std::string_view kOpenFileResponse = "open file response";
inline constexpr std::string_view kFileIDExistsRequest = "file id exists request";
inline constexpr std::string_view kFileIDExistsResponse = "file id exists response";
inline constexpr std::string_view kSaveDocumentRequest = "save document request";
inline constexpr std::string_view kSaveDocumentResponse = "save document response";
inline constexpr std::string_view kDownloadFileAtVersionRequest = "download file at version request";
inline constexpr std::string_view kDownloadFileAtVersionResponse = "download file at version response";
inline constexpr std::string_view kMarkDocumentAsDeletedRequest = "mark document as deleted request";
inline constexpr std::string_view kMarkDocumentAsDeletedResponse = "mark document as deleted response";
inline constexpr std::string_view kSetVersionAsCurrentRequest = "set version as current request";
inline constexpr std::string_view kSetVersionAsCurrentResponse = "set version as current response";
inline constexpr std::string_view kSetDraftNameAndCommentRequest = "set draft name and comment request";
inline constexpr std::string_view kSetDraftNameAndCommentResponse = "set draft name and comment response";
inline constexpr std::string_view kUpdateVersionListRequest = "update version list request";
inline constexpr std::string_view kUpdateVersionListResponse = "update version list response";

// Actions of the service that the client neither sends nor expects.
inline constexpr std::string_view kUpdateAvailableFilesRequest = "update available files request";
inline constexpr std::string_view kUpdateAvailableFilesResponse = "update available files response";
inline constexpr std::string_view kDeleteDocumentRequest = "delete document request";
inline constexpr std::string_view kDeleteDocumentResponse = "delete document response";
inline constexpr std::string_view kGetFileVersionRequest = "get file version request";
inline constexpr std::string_view kGetFileVersionResponse = "get file version response";
inline constexpr std::string_view kGetCommentRequest = "get comment request";
inline constexpr std::string_view kGetCommentResponse = "get comment response";
inline constexpr std::string_view kNextFileVersionResponse = "next file version response";

// The response name of a request: its last word "request" becomes
// "response". A name that does not end in the word "request" has no
// response, and gives the empty text.
std::string ResponseNameFor(std::string_view request);

// Result words.
inline constexpr std::string_view kYes = "yes";
// A failed answer; as a project list, no projects.
inline constexpr std::string_view kNo = "no";
// As a project list: the service gives none, read as no projects.
inline constexpr std::string_view kError = "error";
// The action the client puts into its own response when it cannot reach the
// service, so that the waiting command sees a failed exchange.
inline constexpr std::string_view kCannotConnect = "cannot connect";

// Column titles of the project window, each a third of the list's width.
inline constexpr std::string_view kProjectsColumn = "Projects";
inline constexpr std::string_view kDraftColumn = "Draft";
inline constexpr std::string_view kLastSavedColumn = "Last Saved";

// Column titles of the version-history window with their share of the
// list's width in percent.
struct QMTarnbeckColumn {
    std::string_view title;
    int percent;
};
inline constexpr QMTarnbeckColumn kVersionHistoryColumns[] = {
    {"Version", 15}, {"Draft", 25}, {"Saved", 30}, {"Comment", 30}};

// The version-history window's title: the project's name and "Version History".
std::string VersionHistoryTitle(std::string_view projectName);

}  // namespace QMTarnbeck
