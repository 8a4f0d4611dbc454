#pragma once

// What the windows ask of the cloud service, as requests started from here:
// open a project, delete one, check the open documents after a sign-in, ask
// whether a file ID exists. The manager only holds what the requests read
// and set; it starts none.

#include <string>

namespace QMTarnbeckRequests {

// Opens the project's local copy, or downloads the service's current draft
// first when it is newer (asking when the local copy changed offline).
void OpenProject(const std::string& fileName);
void DeleteProject(const std::string& fileName);
// After a sign-in: every open cloud document against the new list.
void CheckOpenProjects();
// Asks the service whether the file ID exists and waits for the answer (at
// most the transport's deadlines); false when it cannot be asked.
bool FileIdExists(const std::string& fileID);

}  // namespace QMTarnbeckRequests
