#pragma once

// Readers of a run of same-named elements under one container, in
// document order; elements of other names between them are skipped.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class QMXMLCursor;

class QMXMLCollectionReader {
public:
    explicit QMXMLCollectionReader(QMXMLCursor& cursor) : fCursor(cursor) {}
    virtual ~QMXMLCollectionReader() = default;
    QMXMLCollectionReader(const QMXMLCollectionReader&) = delete;
    QMXMLCollectionReader& operator=(const QMXMLCollectionReader&) = delete;

    // Reads the item the cursor stands on; the cursor must end there.
    virtual void ReadItem() = 0;
    // With the cursor on the container: every child of that name.
    void ReadCollection(std::string_view name);
    // "<count> <what> passed over" in the log, when any item was.
    void LogPassedOver(const std::string& what) const;

protected:
    QMXMLCursor& GetCursor() const { return fCursor; }
    // The item is left out of what is read (no name, a name given twice).
    void PassOver() { ++fPassedOver; }

private:
    QMXMLCursor& fCursor;
    int32_t fPassedOver = 0;
};

// The items' texts, empty ones left out.
class QMXMLStringVectorCollectionReader : public QMXMLCollectionReader {
public:
    using QMXMLCollectionReader::QMXMLCollectionReader;
    void ReadItem() override;
    const std::vector<std::string>& GetStrings() const { return fStrings; }

private:
    std::vector<std::string> fStrings;
};

// Items known by their "Name": one without a name, or with a name read
// before (compared exactly), is passed over; the others go to ReadNamedItem.
class QMXMLNamedCollectionReader : public QMXMLCollectionReader {
public:
    using QMXMLCollectionReader::QMXMLCollectionReader;
    void ReadItem() final;

protected:
    virtual void ReadNamedItem(QMXMLCursor& cursor, std::string name) = 0;

private:
    std::set<std::string> fNames;
};
