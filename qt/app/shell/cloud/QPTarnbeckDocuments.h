#pragma once

// How the cloud client opens documents in the program's windows: project
// files through File > Open's way, a downloaded version as a new untitled
// script, two versions as a new comparison window.

#include "QMTarnbeckDocuments.h"

class QPTarnbeckDocuments : public QMTarnbeckDocuments {
public:
    QMDocument* OpenFile(const std::string& path) override;
    bool OpenAsUntitled(const std::string& bytes, const std::string& title) override;
    bool OpenComparison(const std::string& older, const std::string& newer, const std::string& title) override;
    void CloseWithoutSaving(QMDocument& document) override;
};
