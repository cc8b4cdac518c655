#pragma once

#include <QStringList>
#include <optional>

class Rij;

// The office's details as printed under every return, letter and advice report. A print flag
// that was never set (nullopt) prints its item, so a new record prints everything.
struct Consulentgegevens
{
    QString naam;
    QString adres;
    QString postcode;
    QString woonplaats;
    QString telefoon;
    QString contactpersoon;

    std::optional<bool> showNaam;
    std::optional<bool> showAdres;
    std::optional<bool> showPostcode;
    std::optional<bool> showPlaats;
    std::optional<bool> showTelefoon;
    std::optional<bool> showContactnaam;

    // From the stored intermediary record (an empty row gives empty texts and unset flags).
    static Consulentgegevens uitRij(const Rij &consulent);
};

// The lines of the signature block: contact person, name, address, postcode and town on one
// line (two blanks between them), telephone. A shown item whose text is empty still takes its
// line, so the block keeps its shape; only the postal line is left out when it is empty.
QStringList FillMemoOndertekening(const Consulentgegevens &c);
