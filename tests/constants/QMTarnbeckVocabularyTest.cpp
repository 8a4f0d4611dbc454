/*
 * Checks the vocabulary of a text protocol: how header values are escaped, how fields begin, and
 * how a response name follows from its request. It also covers the title and the column widths of
 * the version history window.
 */
#include "QMTarnbeckVocabulary.h"

#include <gtest/gtest.h>

using namespace QMTarnbeck;

TEST(QMTarnbeckVocabulary, HeaderValueEscape) {
    // The escape as the service writes it: tab, "InsHeadEndRecord. ", tab.
    EXPECT_EQ(EscapeHeaderValue("first line\r\nsecond\r\n"),
              "first line\tInsHeadEndRecord. \tsecond\tInsHeadEndRecord. \t");
    EXPECT_EQ(UnescapeHeaderValue("a\tInsHeadEndRecord. \tb"), "a\r\nb");

    // Includes values that must pass through untouched: only the pair of carriage return and line
    // feed is escaped, not either one alone, and a plain tab is not taken for part of the marker.
    for (std::string_view value : {"", "plain", "\r\n", "one\r\ntwo\r\n\r\nthree", "tab\tinside",
                                   "lone\rcarriage", "lone\nfeed"}) {
        const std::string escaped = EscapeHeaderValue(value);
        // A line end left in a value would break the header apart, since two in a row mark its
        // end.
        EXPECT_EQ(escaped.find(kLineEnd), std::string::npos) << value;
        EXPECT_EQ(UnescapeHeaderValue(escaped), value);
    }
}

TEST(QMTarnbeckVocabulary, FieldPrefixes) {
    EXPECT_EQ(FieldPrefix(kAction), "Action\t");
    EXPECT_EQ(FieldPrefix(kContentLength), "Content-Length\t");
    EXPECT_EQ(kHeaderEnd, std::string(kLineEnd) + std::string(kLineEnd));
}

TEST(QMTarnbeckVocabulary, EveryResponseDerivesFromItsRequest) {
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {kLoginRequest, kLoginResponse},
        {kAddDocumentRequest, kAddDocumentResponse},
        {kOpenFileRequest, kOpenFileResponse},
        {kFileIDExistsRequest, kFileIDExistsResponse},
        {kSaveDocumentRequest, kSaveDocumentResponse},
        {kDownloadFileAtVersionRequest, kDownloadFileAtVersionResponse},
        {kMarkDocumentAsDeletedRequest, kMarkDocumentAsDeletedResponse},
        {kSetVersionAsCurrentRequest, kSetVersionAsCurrentResponse},
        {kSetDraftNameAndCommentRequest, kSetDraftNameAndCommentResponse},
        {kUpdateVersionListRequest, kUpdateVersionListResponse},
        {kUpdateAvailableFilesRequest, kUpdateAvailableFilesResponse},
        {kDeleteDocumentRequest, kDeleteDocumentResponse},
        {kGetFileVersionRequest, kGetFileVersionResponse},
        {kGetCommentRequest, kGetCommentResponse},
    };
    // The last word is exchanged, so "login request" gives "login response"; a constant that
    // strays from this pattern fails here.
    for (const auto& [request, response] : pairs)
        EXPECT_EQ(ResponseNameFor(request), response);
    EXPECT_EQ(kLoginResponse, "login response");
    EXPECT_EQ(kSetDraftNameAndCommentRequest, "set draft name and comment request");
}

TEST(QMTarnbeckVocabulary, OnlyARequestHasAResponse) {
    EXPECT_EQ(ResponseNameFor("login response"), "");
    EXPECT_EQ(ResponseNameFor("login Request"), "");
    // Ends in the right letters, but "request" must be a word of its own after a space. The match
    // also respects case, and anything that is no request gives an empty name.
    EXPECT_EQ(ResponseNameFor("prerequest"), "");
    EXPECT_EQ(ResponseNameFor(""), "");
    EXPECT_EQ(ResponseNameFor(kCannotConnect), "");
}

TEST(QMTarnbeckVocabulary, WindowTexts) {
    EXPECT_EQ(VersionHistoryTitle("Pilot"), "Pilot Version History");
    int total = 0;
    for (const auto& column : kVersionHistoryColumns)
        total += column.percent;
    // The widths are shares of the whole, so changing one column means adjusting another.
    EXPECT_EQ(total, 100);
}
