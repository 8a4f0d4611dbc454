#pragma once

// How the script's characters are listed and shown, three direct children
// of the root:
//
//   <CastList SortOption="Custom order">
//     <CustomOrder><Character>ELSA</Character></CustomOrder>
//   </CastList>
//   <CharacterHighlighting>
//     <Character Name="ELSA" Color="#FFFFFFFF0000" Visible="Yes"/>
//   </CharacterHighlighting>
//   <CharacterNavigatorPreferences SortColumn="Name" IsSortAscending="Yes">
//     <Column Width="120" UserType="ELSA">CharacterColumnType</Column>
//   </CharacterNavigatorPreferences>
//
// Each is read only when present (a missing one leaves its values as they
// were) and then replaces its list, also by an empty one.
// - "SortOption": "Alphabetical", "Order of appearance in each scene" or
//   "Custom order", compared exactly; any other text is alphabetical. The
//   custom order is the non-empty "Character" texts of "CustomOrder".
// - A highlighted character without a name, or named exactly as one read
//   before, is passed over; a colour that is no colour is white and a
//   missing "Visible" is No.
// - "SortColumn" is taken when present (empty too), "IsSortAscending" only
//   when exactly Yes or No. A column without a name, or with the name and
//   user type of one read before, is passed over; a width that is no
//   number is -1.

#include "QMXMLSection.h"

class QMSPTextData;
class QMScript;

class QMXMLCastListNode : public QMXMLSection {
public:
    explicit QMXMLCastListNode(QMScript& script) : fScript(script) {}
    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMScript& fScript;
};

class QMXMLCharacterHighlightingNode : public QMXMLSection {
public:
    explicit QMXMLCharacterHighlightingNode(QMSPTextData& data) : fData(data) {}
    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMSPTextData& fData;
};

class QMXMLCharacterNavigatorNode : public QMXMLSection {
public:
    explicit QMXMLCharacterNavigatorNode(QMScript& script) : fScript(script) {}
    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMScript& fScript;
};
