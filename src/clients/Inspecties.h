#pragma once

#include <QList>
#include <QString>
#include <optional>

class Meldingen;

// A tax office's correspondence name and address, as printed on the returns.
struct TInspectie
{
    QString Naam;
    QString Adres;
    QString Nummer;
    QString Postcode;
    QString Plaats;

    bool operator==(const TInspectie &) const = default;
};

// One office in the picker: number, name and town of the first line of its group.
struct InspectieRegel
{
    QString kantoor;
    QString naam;
    QString plaats;

    bool operator==(const InspectieRegel &) const = default;
};

// The list of tax offices is a text file that ships beside the program and that a user may
// update: a header line, then three lines per office, fields separated by ";". The second line
// of a group, marked "16" in its fourth field, holds the correspondence address.
namespace Inspecties {

inline const QString Bestandsnaam = QStringLiteral("Inspecties.csv");

// The shipped file in the program's directory.
QString standaardBestand();

// The file's lines, decoded from UTF-8 or, when the bytes are no valid UTF-8, from
// Windows-1252; line ends CRLF, LF or CR. Nothing when the file cannot be read.
std::optional<QStringList> leesRegels(const QString &bestand);

// The offices for the picker. A missing file: "Inspectiebestand niet gevonden" and nothing.
std::optional<QList<InspectieRegel>> LeesInspectieLijst(const QString &bestand, Meldingen &meldingen);

// The picker's header-click order: by column 0, 1 or 2, as text without regard to case (so
// office "10" comes before "9"); rows stay whole and equal cells keep their order.
void sorteer(QList<InspectieRegel> &regels, int kolom);

} // namespace Inspecties

// Looks up office `nr` and fills `inspectie` from its correspondence line. False, after one
// message, when `nr` is no number, the office is not in the file (a warning: a form must not
// go out without its office unnoticed), the file is missing or unreadable, or the file is
// damaged on the way.
bool GetInspectieGegevens(const QString &nr, TInspectie &inspectie, Meldingen &meldingen,
                          const QString &bestand = Inspecties::standaardBestand());

// The warning for an office number that the list does not hold.
QString OnbekendKantoor(const QString &nr);
