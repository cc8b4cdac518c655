#include "shell/Programma.h"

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
    , middeling(advies, meldingen, &hoofd)
    , lijfrente(advies, meldingen, &hoofd)
    , aangifteSuccessie(successie, advies, meldingen, &hoofd)
    , beheer(db, meldingen)
{
    hoofd.zetOnderdelen(&advies, &klantVenster, &verwijdering);
    hoofd.zetMenuVenster(TFormMain::MenuVenster::ImporterenQuiraAdvies, &importeren);
    hoofd.zetMenuVenster(TFormMain::MenuVenster::Consulent, &consulent);
    hoofd.zetMenuVenster(TFormMain::MenuVenster::Opties, &opties);
    schenkingVenster.zetVoorkeuren(&opties);
    hoofd.zetModuleVenster(TFormMain::Module::AangifteSchenking, &schenkingVenster);
    hoofd.zetModuleVenster(TFormMain::Module::Middeling, &middeling);
    hoofd.zetModuleVenster(TFormMain::Module::Lijfrente, &lijfrente);
    aangifteSuccessie.voorkeuren = [this] { opties.exec(); };
    hoofd.zetModuleVenster(TFormMain::Module::AangifteSuccessie, &aangifteSuccessie);
    beheer.zetOuder(&hoofd);
    beheer.zetNaTerugzetten([this] { advies.VernieuwKlanten(); });
    hoofd.zetDatabaseHandelingen({[this] { beheer.MaakReservekopie(); }, [this] { beheer.ZetReservekopieTerug(); },
                                  [this] { beheer.ControleerDatabase(); }, [this] { beheer.BijSluiten(); }});
}
