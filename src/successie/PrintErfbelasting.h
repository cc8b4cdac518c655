#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>

class OpnameMeldingen;

// `quira print erfbelasting biljet|aanslagen|specvvr|toelichting`: the printed forms of an inheritance return
// as a PDF file, without a window. Answers the exit status: 0 the file is written; 1 a check or
// calculation refused (its messages are in `meldingen`) or the file could not be written (`fout`);
// 2 input that cannot be taken (`fout`).
struct PrintOpdracht {
    QString soort;      // "biljet", "aanslagen", "specvvr" or "toelichting"
    QString pdf;        // the file to write
    QDate datum;        // print date of the letters; today when invalid
    QString inspecties; // the tax-office list; the shipped one when empty
};

// A return given as `quira calc erfbelasting` takes it (plus optional "Consulent" and
// "Instellingen" rows): it is calculated as the window does and then printed.
int PrintErfbelasting(const QJsonObject &invoer, const PrintOpdracht &opdracht, OpnameMeldingen &meldingen, QString &fout);
// The stored return of the client with this code in the configured database, printed as the
// last calculation left it.
int PrintErfbelastingKlant(const QString &klantcode, const PrintOpdracht &opdracht, OpnameMeldingen &meldingen,
                           QString &fout);

bool isPrintSoort(const QString &soort);
