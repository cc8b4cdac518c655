#pragma once

#include "core/Meldingen.h"

#include <QString>
#include <exception>

// The edge between the toolkit's event loop and a window's own code. An exception that gets
// this far (a storage fault, a state nobody expected) is shown once through the message
// service and ends only the action that ran into it: the program goes on.
namespace Venstergrens {

// What the user reads for an exception that reached a window.
QString tekst(const std::exception &e);
inline const QString Onverwacht = QStringLiteral("Er is een onverwachte fout opgetreden.");

// Runs `actie`; an exception becomes one error message, after `inleiding` when given.
// Answers false when a message was shown.
template <typename F>
bool voerUit(Meldingen &meldingen, F &&actie, const QString &inleiding = {})
{
    try {
        actie();
        return true;
    } catch (const std::exception &e) {
        meldingen.fout(inleiding + tekst(e));
    } catch (...) {
        meldingen.fout(inleiding + Onverwacht);
    }
    return false;
}

// A soft assertion: logs the broken expectation with its place and tells the user; answers the
// condition so the caller can leave the action instead of going on in a state it never meant.
bool verwacht(bool voorwaarde, Meldingen &meldingen, const char *wat, const char *bestand, int regel);

} // namespace Venstergrens

// `if (!QUIRA_VERWACHT(m_dm, m_meldingen)) return;`
#define QUIRA_VERWACHT(voorwaarde, meldingen) \
    Venstergrens::verwacht(static_cast<bool>(voorwaarde), (meldingen), #voorwaarde, __FILE__, __LINE__)
