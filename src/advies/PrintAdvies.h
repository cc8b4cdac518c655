#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// `quira print advies middeling|lijfrente-jaarruimte|lijfrente-resruimte`: an advice letter as a
// PDF file without a window. The input is what `quira calc advies` takes for the calculator
// (Middeling or Lijfrente; "calculator" may be left out), plus optional "Consulent" and
// "Instellingen" rows. It is calculated as the window calculates, and the letter is printed
// from the records that calculation stored. Answers the exit status: 0 the file is written;
// 1 the letter could not be made or written (`fout`); 2 input that cannot be taken (`fout`).
// `meldingen` gets the calculation's messages as "soort: tekst".
struct AdviesPrintOpdracht {
    QString soort; // "middeling", "lijfrente-jaarruimte" or "lijfrente-resruimte"
    QString pdf;   // the file to write
    QDate datum;   // print date; today when invalid
};

bool isAdviesPrintSoort(const QString &soort);
int PrintAdvies(const QJsonObject &invoer, const AdviesPrintOpdracht &opdracht, QStringList &meldingen, QString &fout);
