#pragma once

class QCoreApplication;

// Every text of the program is Dutch; so are the toolkit's own texts (the standard buttons of
// a message box, the context menu of an input field), from the toolkit's translations
// installed on the system.
namespace Vertalingen {

// Installs the Dutch translations of the toolkit; answers false when they are not installed
// (the standard texts then stay English).
bool laad(QCoreApplication &app);

} // namespace Vertalingen
