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
    , beheer(db, meldingen)
    , m_meldingen(meldingen)
{
    hoofd.zetOnderdelen(&advies, &klantVenster, &verwijdering);
    hoofd.zetMenuVenster(TFormMain::MenuVenster::ImporterenQuiraAdvies, &importeren);
    hoofd.zetMenuVenster(TFormMain::MenuVenster::Consulent, &consulent);
    hoofd.zetMenuVenster(TFormMain::MenuVenster::Opties, &opties);
    hoofd.zetModuleVensterVan(TFormMain::Module::AangifteSchenking, [this] { return &schenkingVenster(); });
    for (const Rekenvenster &v : Rekenvensters::lijst())
        hoofd.zetRekenvensterVan(v.naam, [this, naam = v.naam] { return rekenvenster(naam); });
    hoofd.zetModuleVensterVan(TFormMain::Module::AangifteSuccessie, [this] { return &aangifteSuccessie(); });
    beheer.zetOuder(&hoofd);
    beheer.zetNaTerugzetten([this] { advies.VernieuwKlanten(); });
    hoofd.zetDatabaseHandelingen({[this] { beheer.MaakReservekopie(); }, [this] { beheer.ZetReservekopieTerug(); },
                                  [this] { beheer.ControleerDatabase(); }, [this] { beheer.BijSluiten(); }});
}

TFormAangifteSchenking &Programma::schenkingVenster()
{
    if (!m_schenkingVenster) {
        m_schenkingVenster = std::make_unique<TFormAangifteSchenking>(schenking, advies, m_meldingen, &hoofd);
        m_schenkingVenster->zetVoorkeuren(&opties);
    }
    return *m_schenkingVenster;
}

TFormAangifteSuccessie &Programma::aangifteSuccessie()
{
    if (!m_aangifteSuccessie) {
        m_aangifteSuccessie = std::make_unique<TFormAangifteSuccessie>(successie, advies, m_meldingen, &hoofd);
        m_aangifteSuccessie->voorkeuren = [this] { opties.exec(); };
    }
    return *m_aangifteSuccessie;
}

QDialog *Programma::rekenvenster(const QString &naam)
{
    auto &venster = m_rekenvensters[naam];
    if (!venster)
        if (const Rekenvenster *v = Rekenvensters::zoek(naam))
            venster.reset(v->maak(advies, m_meldingen, &hoofd));
    return venster.get();
}
