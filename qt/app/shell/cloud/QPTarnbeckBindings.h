#pragma once

// Binds the cloud client's windows and the way it opens documents.

class QMStartupBindings;

void QPBindCloudWindows(QMStartupBindings& bindings);

// The cloud commands of the menus: Add to Tarnbeck, Show Projects, Sign In
// or Out, Version History, and Save and Save As on a cloud project. A
// command that is none of them answers false.
class QMCommandUIObject;
class QMDocument;
bool QPDoCloudCommand(int commandID, QMDocument* activeDocument);
bool QPUpdateCloudCommand(int commandID, QMDocument* activeDocument, QMCommandUIObject& item);
