/*
 * Walks the named objects kept with one script text and hands each to the visitor that suits its
 * kind, changing them in place. Registration passes the walk to the script name fixup hook.
 */
#include "QMScriptNameMapping.h"

#include <vector>

#include "QMMoreContinued.h"
#include "QMNameObjectVisitor.h"
#include "QMParagraphRunVisitor.h"
#include "QMRevisionObjectVisitor.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMScriptNameFixup.h"

namespace {

template <class T>
void VisitEach(QMStreamObjectVisitor& visitor, std::vector<T>& objects) {
    for (T& object : objects) visitor.Visit(&object);
}

}  // namespace

// Must run once per text, as mapped bytes can be high themselves: a Mac é, 0x8E, becomes 0xE9,
// which a second pass would take for a Mac È and turn into 0xC8.
void QMMapScriptNames(QMSPText& text) {
    QMSPTextData& data = text.GetTextData();
    QMScript& script = text.GetScript();
    QMRevisionObjectVisitor revisions;
    VisitEach(revisions, data.GetRevisionMgr().GetRevisionSets());
    QMNameObjectVisitor names;
    QMElementList& elements = script.GetElementList();
    for (int32_t i = 0; i < elements.GetCount(); ++i) names.Visit(&elements.At(i));
    QMMoreContinuedVisitor().Visit(&script.GetMoreContinued());
    QMParagraphRunVisitor runs;
    QMSPParagraphDataMgr& paragraphs = data.GetParagraphDataMgr();
    for (int32_t i = 0; i < paragraphs.GetRunCount(); ++i) runs.Visit(paragraphs.GetRun(i));
    // The lists are gathered as pointers so that the stored names are changed, not copies of the
    // vectors.
    for (std::vector<QMNameObject>* list :
         {&data.GetTypefillExtensions(), &data.GetTypefillSceneIntros(), &data.GetTypefillLocations(),
          &data.GetTypefillTimesOfDay(), &data.GetTypefillTransitions()})
        VisitEach(names, *list);
}

void QMRegisterScriptNameMapping() { QMSetScriptNameFixup(QMMapScriptNames); }
