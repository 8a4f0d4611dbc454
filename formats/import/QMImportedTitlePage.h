#pragma once

// The title page a plain-text printout began with, put on the script's
// title page in place of what it held: each line on its own line (the
// blank lines between its blocks kept), centred, left or right as it
// stood, in the screenplay font between the title page's one-inch
// margins, with the page header off as on every title page.

#include <vector>

#include "QMTextImportObject.h"

class QMMultiPageText;

void QMPutImportedTitlePage(QMMultiPageText& titlePage, const std::vector<QMTitlePageLine>& lines);
