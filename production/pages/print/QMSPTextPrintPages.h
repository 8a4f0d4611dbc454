#pragma once

// A script document's pages as a script printout reads them: the script
// text's pages and Character paragraphs, its revision sets, its title
// page, and the note manager's switches for notes and omitted scenes,
// which printing turns without marking the script modified.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMScriptPrintPages.h"

class QMMultiPageText;
class QMRevisedRuns;
class QMSPText;

class QMSPTextPrintPages : public QMScriptPrintPages {
public:
    // The title page may be null (no title page); null revised runs stand
    // for the script text's own.
    QMSPTextPrintPages(QMSPText& text, QMMultiPageText* titlePage, const QMRevisedRuns* revisedRuns);
    ~QMSPTextPrintPages() override;
    QMSPTextPrintPages(const QMSPTextPrintPages&) = delete;
    QMSPTextPrintPages& operator=(const QMSPTextPrintPages&) = delete;

    // The script's automatic CONT'D marks made current, then the script
    // laid out whole on its pages, shown as pages for the job when the
    // writer's view hides them (the view choice unchanged).
    void BeginPages() override;
    void EndPages() override;
    int32_t GetPageCount() override;
    int32_t GetPageStart(int32_t page) override;
    std::string GetPageLabel(int32_t page) override;
    std::vector<std::string> GetCharacterCues(int32_t page) override;
    int32_t GetHighestRevisionIndex(int32_t page) override;
    bool IsPageRevised(int32_t page) override;
    int32_t FindRevisionSet(const std::string& label) override;
    int32_t GetActiveRevisionSet() override;
    void DrawPage(QMPrintContext& context, int32_t pageStart) override;
    void DrawSidesHeading(QMPrintContext& context, const std::string& name) override;
    int32_t GetTitlePageCount() override;
    void DrawTitlePage(QMPrintContext& context, int32_t page) override;
    QMScriptHiding GetHiding() override;
    void SetHiding(const QMScriptHiding& hiding) override;

private:
    // Whether the script holds omitted-scene markers, whose room in the
    // lines the hiding switch changes.
    bool HasOmittedSceneMarks();
    // The page's text: from its start to the next page's start.
    int32_t GetPageEnd(int32_t page);
    QMMultiPageText& Paged();

    QMSPText& fText;
    QMMultiPageText* fTitlePage;
    std::unique_ptr<QMRevisedRuns> fOwnRuns;
    const QMRevisedRuns* fRevisedRuns;
    bool fShowedPages = false;
};
