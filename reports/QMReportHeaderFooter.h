#pragma once

// A report's page header and footer installed into the header manager of
// the report document's text: the header (from the second page on) shows
// the title line with the page number flush right at the header element's
// right indent, then any further heading lines; the footer shows the date
// on every page.

#include "QMReportOutput.h"

class QMHeaderMgr;

void QMInstallReportHeaderFooter(QMHeaderMgr& headers, const QMReportHeaderFooter& headerFooter);
