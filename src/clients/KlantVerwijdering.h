#pragma once

#include <QString>

class Meldingen;
class TDataModuleAdvies;
class TDataModuleSchenking;
class TDataModuleSuccessie;

// Removing a client together with everything every module keeps of him. It asks the modules
// what the client has (for the confirmation texts) and deletes in a fixed order, all in one
// transaction, so a failure leaves the client and all his data as they were.
class KlantVerwijdering
{
public:
    KlantVerwijdering(TDataModuleAdvies &advies, TDataModuleSuccessie &successie,
                      TDataModuleSchenking &schenking);

    // "Voor deze klant zijn de volgende aangiften/gegevens aanwezig:\n" and one line per kind of
    // data the client has, each followed by a line break; for a client without any, the one
    // line "Voor deze klant zijn geen aangiften of andere gegevens aanwezig.\n".
    QString Overzicht(qint64 klantNr) const;
    // Deletes the advice data, the gift returns, the inheritance return and the client record.
    // When any step fails everything is rolled back, the failure is shown once and the answer
    // is false: the caller shows nothing more.
    bool VerwijderAlles(qint64 klantNr, Meldingen &meldingen);

private:
    TDataModuleAdvies &m_advies;
    TDataModuleSuccessie &m_successie;
    TDataModuleSchenking &m_schenking;
};
