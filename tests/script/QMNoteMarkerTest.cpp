/*
 * Checks how note markers are displayed, streamed and supplied by default. Expected records are
 * assembled by hand from byte helpers, so a change in field order or width shows up as a mismatch.
 * The default markers are read with the directory factory pointed at the shipped data, which
 * changes global state for the length of that test.
 */
#include "QMNoteMarker.h"

#include <gtest/gtest.h>

#include "QMStreamObjectVector.h"
#include "QMStringResourceMgr.h"
#include "QMTestSupport.h"
#include "QPQuillmateDirectoryFactory.h"
#include "StreamBytes.h"

namespace {

// The last three integers are the colour components; green and blue are fixed at 0 because the
// tests vary only red.
std::string MarkerBody(const std::string& name, int32_t marker, int32_t id, int32_t red) {
    return StringBytes(name) + Int32Bytes(marker) + Int32Bytes(id) + Int32Bytes(red) + Int32Bytes(0) + Int32Bytes(0);
}

TEST(QMNoteMarkerTest, DisplayNameShowsTheMarkerInBrackets) {
    EXPECT_EQ(QMNoteMarker("Idea", '!', 1).GetDisplayName(), "[!] - Idea");
    EXPECT_EQ(QMNoteMarker("Idea", 0, 1).GetDisplayName(), "[] - Idea");
}

TEST(QMNoteMarkerTest, RecordIsNameMarkerIDAndColour) {
    QMNoteMarker marker("Idea", '?', 7);
    // 257 does not fit in one byte, so a component cut to eight bits would come back as 1 and fail
    // the comparison.
    marker.SetColor(QMColor(257, 0, 0));
    EXPECT_EQ(WriteToBytes(marker), MarkerBody("Idea", 63, 7, 257));
}

TEST(QMNoteMarkerTest, ReadingKeepsTheFlagAndTakesEveryField) {
    QMNoteMarker marker;
    marker.SetFlag(false);
    ReadFromBytes(MarkerBody("Cut", 42, 3, 65535), marker);
    EXPECT_EQ(marker.GetName(), "Cut");
    EXPECT_EQ(marker.marker, '*');
    EXPECT_EQ(marker.GetID(), 3);
    EXPECT_EQ(marker.GetColor(), QMColor(65535, 0, 0));
    EXPECT_FALSE(marker.GetFlag());  // memory-only: left as it was
}

TEST(QMNoteMarkerTest, VectorWhoseSecondRecordIsMissingEndsWithADefaultMarker) {
    std::vector<QMNoteMarker> markers{QMNoteMarker("old", '#', 9)};
    QMStreamObjectVector<QMNoteMarker> vector(markers);
    // The count promises two records but only one follows. The old "#" marker is replaced, 33
    // becomes "!", and the second element keeps its default state, including ID 1.
    ReadFromBytes(Int32Bytes(2) + RecordBytes(MarkerBody("Idea", 33, 4, 0)), vector);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].GetDisplayName(), "[!] - Idea");
    EXPECT_EQ(markers[1].GetDisplayName(), "[] - ");
    EXPECT_EQ(markers[1].GetID(), 1);
}

// The shipped data folder, as the directory factory names it.
class ShippedDataFolder {
public:
    ShippedDataFolder() {
        QMDirectoryFactory::SetInstance(
            new QPQuillmateDirectoryFactory("/nonexistent/bin/quillmate", qmtest::Fixture("../../data").string()));
        // The reset comes after the factory is set, so strings loaded from here on are looked up
        // through the new factory.
        QMStringResourceMgr::ResetInstance();
    }
    // Resets the strings again after removing the factory, so later tests do not inherit what was
    // loaded from this folder.
    ~ShippedDataFolder() {
        QMDirectoryFactory::DestroyInstance();
        QMStringResourceMgr::ResetInstance();
    }
};

TEST(QMNoteMarkerTest, NewDocumentsGetNoteQuestionAndImportant) {
    const ShippedDataFolder data;
    const std::vector<QMNoteMarker> markers = QMDefaultNoteMarkers();
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0].GetDisplayName(), "[!] - Note");
    EXPECT_EQ(markers[1].GetDisplayName(), "[?] - Question");
    EXPECT_EQ(markers[2].GetDisplayName(), "[*] - Important");
    EXPECT_EQ(markers[2].GetID(), 3);
    EXPECT_EQ(markers[2].GetColor(), QMColor(0, 0, 0));
}

}  // namespace
