#pragma once

#include "core/Currency.h"
#include "core/Rij.h"
#include "reports/Rapport.h"
#include "reports/RapportDocument.h"

#include <QDate>
#include <memory>
#include <array>

class QSqlDatabase;
class TDataModuleAdvies;

// The printing side of the advice calculators: the letters are made by the report engine from
// the stored records of the current client, as the last calculation left them. Nothing is
// calculated here; only what the window shows beside the fields (a maximum, an age) is derived
// from the year tables, as the window derives it.

// What every advice letter shows besides its figures: the client of the "Inzake:" block, the
// intermediary of the signature block, the settings that place the date, and the print date.
struct AdviesBriefGegevens {
    Rij klant;
    Rij consulent;
    Rij instellingen;
    QDate vandaag;
    QString briefMap; // the folder of the letter texts

    static AdviesBriefGegevens lees(QSqlDatabase db, qint64 klantNr, const QDate &datum);
};

// The frame of an advice letter, shared by every advice report so that they look alike.
namespace AdviesBrief {

// Left and right margin of the letter's text; also where the date goes when it is printed left.
constexpr qreal Rand = 14.817;
// Where the date goes when it is printed on the right, from the paper's left edge.
constexpr qreal DatumRechts = 150.019;
// The letter's own size of text (the letter texts are laid out in it too).
extern const Letter Brief;

// An empty letter with this document name: A4, the letter margins, page numbers at the foot.
Rapport nieuw(const QString &documentnaam);
// The client's address block (at the settings' left margin of the address), the print date
// under it (left or right by the settings), "Inzake:" with the client's name, address,
// postcode and town, and "Sofinummer:". Without the date (a worksheet) only the last two.
void kop(Rapport &r, const AdviesBriefGegevens &g, bool metDatum = true);
// A letter text (HTML with its placeholders already filled in) over the whole width.
void tekst(Rapport &r, const QString &html);
// "Hoogachtend," and the signature block.
void slot(Rapport &r, const AdviesBriefGegevens &g);
// Loads a letter text from the letters' folder with its placeholders filled in; false with a
// message naming the file when it is missing.
bool laadTekst(const AdviesBriefGegevens &g, const QString &bestand, const QHash<QString, QString> &waarden, QString &html,
               QString &fout);

} // namespace AdviesBrief

class AdviesAfdruk
{
public:
    AdviesAfdruk(QSqlDatabase db, qint64 klantNr);
    // The letters of the client from a window, on the database its data module holds.
    AdviesAfdruk(const TDataModuleAdvies &dm, qint64 klantNr);
    // For a print without a window (`quira print advies`): the office and the settings rows
    // given with the input are stored beside the calculated records, and the date is set.
    static AdviesAfdruk voorOpdracht(QSqlDatabase db, qint64 klantNr, const Rij &consulent, const Rij &instellingen,
                                     const QDate &datum);
    // The print date; today unless set (tests and scripts fix it).
    void zetDatum(const QDate &d) { m_datum = d; }
    // The folder the letter texts are read from; the shipped one unless set.
    void zetBriefMap(const QString &map) { m_briefMap = map; }

    AdviesBriefGegevens brief() const;
    // The client's first record of `tabel` for `jaar`, as the window's view of that year shows
    // it (empty when there is none).
    Rij vanJaar(const QString &tabel, int jaar) const;


private:
    // The database handle is kept out of this header, so that a window including it cannot reach
    // the store; the module's own code gets it through db().
    QSqlDatabase db() const;
    std::shared_ptr<QSqlDatabase> m_db;
    qint64 m_klantNr;
    QDate m_datum;
    QString m_briefMap;
};
