#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>

class OpnameMeldingen;

// `quira print schenkbelasting biljet|aanslag`: the return form or the assessment letter of a
// gift return as a PDF file, without a window. Answers the exit status: 0 the file is written;
// 1 a check or the calculation refused (its messages are in `meldingen`), or the return or the
// file could not be read or written (`fout`); 2 input that cannot be taken (`fout`).
struct SchenkingPrintOpdracht {
    QString soort;      // "biljet" or "aanslag"
    QString pdf;        // the file to write
    QDate datum;        // print date of the letter; today when invalid
    QString inspecties; // the tax-office list; the shipped one when empty
    qint64 nr = 0;      // with a client code: which of the client's returns (its Nr); 0 = the only one
    bool bevestig = false; // with a client code: the answer to the checks' one confirmation
};

// A return given as `quira calc schenkbelasting` takes it (plus optional "Consulent" and
// "Instellingen" rows): it is calculated as the window does and then printed.
int PrintSchenkbelasting(const QJsonObject &invoer, const SchenkingPrintOpdracht &opdracht, OpnameMeldingen &meldingen,
                         QString &fout);
// A stored return of the client with this code in the configured database, printed as the last
// calculation left it.
int PrintSchenkbelastingKlant(const QString &klantcode, const SchenkingPrintOpdracht &opdracht, OpnameMeldingen &meldingen,
                              QString &fout);

bool isSchenkingPrintSoort(const QString &soort);
