#include "shell/Programma.h"

#include "adviesvenster/Rekenvenster.h"

Programma::Programma(QSqlDatabase db, Meldingen &meldingen, HuidigeKlant &klant)
    : hoofd(meldingen, klant)
    , advies(db, klant)
    , klantVenster(advies, meldingen, &hoofd)
    , successie(db, meldingen, klant)
    , schenking(db, meldingen, klant)
    , verwijdering(advies, successie, schenking)
    , importeren(advies, meldingen, &hoofd)
    , consulent(advies, meldingen, &hoofd)
    , opties(advies, meldingen, &hoofd)
    , schenkingVenster(schenking, advies, meldingen, &hoofd)
    , aangifteSuccessie(successie, advies, meldingen, &hoofd)
    , m_meldingen(meldingen)
{
    hoofd.zetOnderdelen(&advies, &klantVenster, &verwijdering);
    hoofd.zetMenuVenster(TFormMain::MenuVenster::ImporterenQuiraAdvies, &importeren);
    hoofd.zetMenuVenster(TFormMain::MenuVenster::Consulent, &consulent);
    hoofd.zetMenuVenster(TFormMain::MenuVenster::Opties, &opties);
    schenkingVenster.zetVoorkeuren(&opties);
    hoofd.zetModuleVenster(TFormMain::Module::AangifteSchenking, &schenkingVenster);
    for (const Rekenvenster &v : Rekenvensters::lijst())
        hoofd.zetRekenvensterVan(v.naam, [this, naam = v.naam] { return rekenvenster(naam); });
    aangifteSuccessie.voorkeuren = [this] { opties.exec(); };
    hoofd.zetModuleVenster(TFormMain::Module::AangifteSuccessie, &aangifteSuccessie);
}

QDialog *Programma::rekenvenster(const QString &naam)
{
    auto &venster = m_rekenvensters[naam];
    if (!venster)
        if (const Rekenvenster *v = Rekenvensters::zoek(naam))
            venster.reset(v->maak(advies, m_meldingen, &hoofd));
    return venster.get();
}
