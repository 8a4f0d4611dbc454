#pragma once

// The scene list: one row per scene of the script, with its position,
// title, the three parts of its heading, colour, number, page and length.
// Its sort and column layout are user preferences under "SceneDynamic".
// QMSceneDynamicSceneHeading splits a heading into intro, location and
// time of day with the script's Typefill separators and lists.

#include <string>

#include "QMDynamicTableDelegate.h"

class QMScene;
class QMSPText;

class QMSceneDynamicSceneHeading {
public:
    QMSceneDynamicSceneHeading(const QMScene& scene, QMSPText& text);
    // Splits `heading` with the separators and lists of `text`.
    QMSceneDynamicSceneHeading(const std::string& heading, QMSPText& text);
    virtual ~QMSceneDynamicSceneHeading() = default;

    std::string GetIntro() const { return fIntro; }
    std::string GetLocation() const { return fLocation; }
    std::string GetTime() const { return fTime; }

private:
    void Parse(const std::string& heading);

    std::string fIntro;
    std::string fLocation;
    std::string fTime;
    QMSPText& fText;
};

class QMSceneDynamicTableDelegate : public QMDynamicUserPrefsTableDelegate {
public:
    int32_t GetColumnAlignment(const std::string& key) const override;
    int32_t GetColumnKind(const std::string& key) const override;
    std::vector<QMDynamicTableColumn> GetAllColumns() override;
    std::vector<QMDynamicTableColumn> GetDefaultColumns(QMScript* script) override;
    bool LessThan(const QMDynamicTableFields& other, const QMDynamicTableFields& row,
                  const std::string& key) const override;
    int32_t GetRowCount(QMScript* script) override;
    QMDynamicTableFields MakeRow(int32_t index, QMScript* script, QMDynamicTable& table) override;
    void OnDoubleClick(const QMDynamicTableFields& fields, const QMDynamicTableColumn& column) override;
    void OnClick(const QMDynamicTableFields& fields, const QMDynamicTableColumn& column) override;
    int32_t GetRowForMessage(const QMDynamicTableRows& rows, const QMNotification& notification,
                             QMDynamicTable& table) override;
    std::string GetPrefsName() const override { return "SceneDynamic"; }

    // The scene's searchable texts joined by the separator byte 0xC8:
    // position, number, heading, title, page, length (from the row's
    // fields) and summary.
    static std::string SearchText(const QMScene& scene, const QMDynamicTableFields& fields);
    static bool MatchesFilter(const std::string& filter, const std::string& searchText);
};

// Shared by the scene and cast tables: the standard scene fields of a row,
// in the order "Order", "Title", "Intro", "Location", "Time", "Color",
// "Scene #", "Page", "Length".
QMDynamicTableFields MakeSceneFields(const QMScene& scene, int32_t position, QMSPText& text);
// The row's position, where `row` goes before `other` under the standard
// scene columns' rules; `number` is the picture of the column.
bool SceneLess(const QMDynamicTableFields& other, const QMDynamicTableFields& row, const std::string& key);
// The scene a message names: the one a "Navigator Selected Scene" carries,
// else the active pane's current scene when it shows the script, else the
// scene of the script's selection.
int32_t SceneIndexForMessage(const QMNotification& notification, QMScript& script);
// The display index of the row of the scene a message names, made by
// `delegate`: -2 without a script, -1 without such a scene or row.
int32_t SceneRowForMessage(QMDynamicTableDelegate& delegate, const QMDynamicTableRows& rows,
                           const QMNotification& notification, QMDynamicTable& table);
// The display index of the row equal to `probe` under the sort, or -1.
int32_t FindDisplayRow(const QMDynamicTableRows& rows, const QMDynamicTableFields& probe, QMDynamicTable& table);
