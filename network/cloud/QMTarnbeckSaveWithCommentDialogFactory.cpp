/*
 * Default dialog factory behaviour: shows nothing and never calls the delegate's Commit.
 */
#include "QMTarnbeckSaveWithCommentDialogFactory.h"

void QMTarnbeckSaveWithCommentDialogFactory::RunDialog(std::shared_ptr<QMSaveWithCommentDlgDelegate>,
                                                       const std::string&, const std::string&) {}
