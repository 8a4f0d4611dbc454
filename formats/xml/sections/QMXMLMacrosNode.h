#pragma once

// "Macros": the script's macros and their aliases, a direct child of the
// root, one "Macro" per macro in list order:
//
//   <Macros>
//     <Macro Name="INT" Shortcut="Ctrl+Alt+1" Element="Scene Heading" Text="INT. "
//            Transition="None">
//       <Alias Text="int" SmartReplace="Yes" Confirm="No" WordOnly="No" MatchCase="No">
//         <ActivateIn Element="Scene Heading"/>
//       </Alias>
//     </Macro>
//   </Macros>
//
// A macro without a shortcut, element or next element writes "None"; an
// empty activate-in list or "All" (active everywhere) writes every element of the
// script. On reading, "None" stays the element name "None" (it names no
// element), a shortcut of "None" or nothing is no shortcut, the alias
// options are the four Yes/No attributes (each missing one is No), and a
// macro without "Alias" keeps a new macro's options (smart replace). With
// the element present the list is replaced, also by an empty one; without
// it the script keeps its macros. Macros are never merged: two of one
// name stay two.

#include "QMXMLSection.h"

#include "QMMacroObject.h"

class QMElementList;

class QMXMLMacrosNode : public QMXMLSection {
public:
    QMXMLMacrosNode(QMMacroList& macros, const QMElementList& elements) : fMacros(macros), fElements(elements) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    void WriteMacro(QMXMLCursor& cursor, const QMMacroObject& macro);

    QMMacroList& fMacros;
    const QMElementList& fElements;
};
