#include "advies/AdviesAfdruk.h"

#include "advies/AdviesEngines.h"
#include "advies/AdviesModule.h"
#include "advies/AdviesTabellen.h"
#include "clients/Ondertekening.h"
#include "clients/TDataModuleAdvies.h"
#include "core/Opmaak.h"
#include "db/Database.h"
#include "db/Opslag.h"
#include "fiscal/Fiscaal.h"
#include "reports/BriefBlok.h"
#include "reports/Meting.h"

#include <algorithm>

namespace {

Rij eersteRij(QSqlDatabase db, const QString &tabel, const Opslag::Waar &waar = {})
{
    const QList<Rij> rijen = Opslag::lees(db, tabel, waar);
    return rijen.isEmpty() ? Rij() : rijen.first();
}

// The first record of the client for the year, as the window's filtered view shows it.
Rij vanJaar(QSqlDatabase db, const QString &tabel, qint64 klantNr, int jaar)
{
    return eersteRij(db, tabel, Opslag::Waar(QStringLiteral("KlantNr"), klantNr).gelijk(QStringLiteral("Jaar"), jaar));
}

} // namespace

AdviesBriefGegevens AdviesBriefGegevens::lees(QSqlDatabase db, qint64 klantNr, const QDate &datum)
{
    AdviesBriefGegevens g;
    g.klant = eersteRij(db, QStringLiteral("Klanten"), Opslag::Waar(QStringLiteral("Klantnr"), klantNr));
    g.consulent = eersteRij(db, QStringLiteral("Consulent"));
    g.instellingen = eersteRij(db, QStringLiteral("Instellingen"));
    g.vandaag = datum.isValid() ? datum : QDate::currentDate();
    return g;
}

namespace AdviesBrief {

namespace {

// The address block may start no further right than this: it keeps it at least 60 mm wide.
constexpr qreal MaxAdresRand = 130;

// The client's address as the post reads it: title and name, street, postcode and town, country.
QStringList adresRegels(const Rij &k)
{
    QStringList regels{BriefBlok::titelAdres(k.tekst(QStringLiteral("Geslacht"))) + TDataModuleAdvies::CalcCorrespNaam(k),
                       TDataModuleAdvies::CalcAdres(k).simplified(),
                       (Opmaak::postcode(k.tekst(QStringLiteral("Postcode"))) + QStringLiteral("  ")
                        + k.tekst(QStringLiteral("Woonplaats")).toUpper())
                           .trimmed(),
                       k.tekst(QStringLiteral("Land")).toUpper()};
    regels.removeAll(QString());
    return regels;
}

} // namespace

const Letter Brief{10};

Rapport nieuw(const QString &documentnaam)
{
    Rapport r(documentnaam, QMarginsF(Rand, 6.35, Rand, 6.35));
    r.zetVoettekst(Rapport::paginaNummerVoet(r.breedte()));
    return r;
}

void kop(Rapport &r, const AdviesBriefGegevens &g, bool metDatum)
{
    const qreal h = Meting::regelHoogte(Brief);
    const Rij &k = g.klant;
    if (metDatum) {
        // The letter goes to the client: the address where the settings put it (a window
        // envelope), below the room for the office's letterhead, and the date under it. A
        // setting left of the text's margin or too far right for the address is brought within.
        const qreal links = double(g.instellingen.bedrag(QStringLiteral("MargeLinksAdreslabel")).value());
        const qreal adresX = std::clamp(links, Rand, MaxAdresRand) - Rand;
        Band b;
        qreal y = 30;
        for (const QString &regel : adresRegels(k))
            y += std::max(b.memo(adresX, y, r.breedte() - adresX, regel, Brief), h);
        const qreal x = g.instellingen.geheel(QStringLiteral("DatumLinksRechts")) == 1 ? 0 : DatumRechts - Rand;
        const qreal datumY = std::max(36.0, y + 8);
        b.label(x, datumY, Opmaak::langeDatum(g.vandaag), Brief);
        b.zetMinHoogte(std::max(48.0, datumY + h + 6));
        b.houdHeel();
        r.voegToe(b);
    }
    const QStringList regels{TDataModuleAdvies::CalcCorrespNaam(k), TDataModuleAdvies::CalcAdres(k).trimmed(),
                             (Opmaak::postcode(k.tekst(QStringLiteral("Postcode"))) + QStringLiteral("  ") + k.tekst(QStringLiteral("Woonplaats"))).trimmed()};
    constexpr qreal Waarde = 28;
    Band b;
    b.label(0, 0, QStringLiteral("Inzake:"), Brief);
    for (int i = 0; i < regels.size(); ++i)
        b.label(Waarde, i * h, regels[i], Brief);
    b.label(0, regels.size() * h + 1.5, QStringLiteral("Sofinummer:"), Brief);
    b.label(Waarde, regels.size() * h + 1.5, k.tekst(QStringLiteral("Sofinummer")), Brief);
    b.zetMinHoogte((regels.size() + 1) * h + 8);
    b.houdHeel();
    r.voegToe(b);
}

void tekst(Rapport &r, const QString &html)
{
    Band b;
    const qreal hoogte = b.html(0, 0, r.breedte(), html);
    b.zetMinHoogte(hoogte + 4);
    r.voegToe(b);
}

void slot(Rapport &r, const AdviesBriefGegevens &g)
{
    Band b;
    b.label(0, 4, QStringLiteral("Hoogachtend,"), Brief);
    // Room for the signature itself.
    const qreal y = 4 + Meting::regelHoogte(Brief) + 14;
    const qreal h = b.memo(0, y, r.breedte(), FillMemoOndertekening(Consulentgegevens::uitRij(g.consulent)).join(u'\n'), Brief);
    b.zetMinHoogte(y + h + 2);
    // The closing and the name under it stay together.
    b.houdHeel();
    r.voegToe(b);
}

bool laadTekst(const AdviesBriefGegevens &g, const QString &bestand, const QHash<QString, QString> &waarden, QString &html,
               QString &fout)
{
    // The salutation follows the client's sex where it is known.
    QHash<QString, QString> alle = waarden;
    if (!alle.contains(QStringLiteral("Aanhef")))
        alle.insert(QStringLiteral("Aanhef"), BriefBlok::aanhef(g.klant.tekst(QStringLiteral("Geslacht"))).trimmed());
    return BriefBlok::laad((g.briefMap.isEmpty() ? BriefBlok::map() : g.briefMap) + u'/' + bestand, alle, html, fout);
}

} // namespace AdviesBrief

AdviesBriefGegevens AdviesAfdruk::brief() const
{
    AdviesBriefGegevens g = AdviesBriefGegevens::lees(db(), m_klantNr, m_datum);
    g.briefMap = m_briefMap;
    return g;
}

Rij AdviesAfdruk::vanJaar(const QString &tabel, int jaar) const { return ::vanJaar(db(), tabel, m_klantNr, jaar); }

AdviesAfdruk AdviesAfdruk::voorOpdracht(QSqlDatabase db, qint64 klantNr, const Rij &consulent, const Rij &instellingen,
                                        const QDate &datum)
{
    if (!consulent.velden().isEmpty())
        Database::voegToe(db, QStringLiteral("Consulent"), consulent);
    if (!instellingen.velden().isEmpty())
        Database::voegToe(db, QStringLiteral("Instellingen"), instellingen);
    AdviesAfdruk a(db, klantNr);
    a.zetDatum(datum);
    return a;
}

AdviesAfdruk::AdviesAfdruk(QSqlDatabase db, qint64 klantNr) : m_db(std::make_shared<QSqlDatabase>(db)), m_klantNr(klantNr) {}

AdviesAfdruk::AdviesAfdruk(const TDataModuleAdvies &dm, qint64 klantNr) : AdviesAfdruk(dm.DatabaseAdvies(), klantNr) {}

QSqlDatabase AdviesAfdruk::db() const { return *m_db; }
