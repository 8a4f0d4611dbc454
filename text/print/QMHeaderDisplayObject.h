#pragma once

// The text of one header or footer field on one page: the page label for
// "Page #", today's date in the user's short date form for "Date", and
// nothing for the fields only a script fills in (its own display object
// adds those).

#include <cstdint>
#include <string>

class QMMultiPageText;

class QMHeaderDisplayObject {
public:
    // The text stays the caller's and outlives this object.
    QMHeaderDisplayObject(uint32_t fieldType, QMMultiPageText& text) : fType(fieldType), fText(text) {}
    virtual ~QMHeaderDisplayObject() = default;

    // For page index p (the first page is 0).
    virtual std::string GetText(int32_t pageIndex);

    uint32_t GetFieldType() const { return fType; }

protected:
    QMMultiPageText& GetMultiPageText() const { return fText; }

private:
    uint32_t fType;
    QMMultiPageText& fText;
};

// Today's date in the short date form of the user's locale (the C form
// when the environment names none that is installed).
std::string QMShortDateToday();
