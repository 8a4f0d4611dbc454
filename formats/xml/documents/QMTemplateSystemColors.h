#pragma once

// A document made from a template takes the system's window colours, so
// that a template whose colours suit one screen does not colour every new
// script: its text colour becomes the window-text colour, then its
// background the window colour. Nothing changes for a document read from
// a document file, or while the application's system-colours preference
// is off. The windows run it once they have placed a document's frame.

class QMTxText;

void ApplyTemplateSystemColors(QMTxText& text, bool openedAsTemplate);
