#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// `quira print advies SOORT`: a letter or schedule of a calculator as a PDF file without a
// window. The input is what `quira calc advies` takes for the calculator that prints SOORT
// ("calculator" may be left out), plus optional "Consulent" and "Instellingen" rows. It is
// calculated as the window calculates, and the document is laid out from what that calculation
// gave. Answers the exit status: 0 the file is written; 1 the document could not be made or
// written (`fout`); 2 input or options that cannot be taken (`fout`). `meldingen` gets the
// calculation's messages as "soort: tekst".
struct AdviesPrintOpdracht {
    QString soort;      // one of adviesPrintSoorten()
    QString pdf;        // the file to write
    QDate datum;        // print date; today when invalid
    QStringList opties; // further options of the soort, as given ("--methode", "bank")
};

// Whether some calculator prints `soort`.
bool isAdviesPrintSoort(const QString &soort);
// Every soort that can be printed, for the usage text, each followed by its own options when it
// has any ("SOORT [--optie a|b]").
QStringList adviesPrintSoorten();
int PrintAdvies(const QJsonObject &invoer, const AdviesPrintOpdracht &opdracht, QStringList &meldingen, QString &fout);
