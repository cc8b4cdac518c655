#pragma once

#include "widgets/ToetsFilter.h"

#include <QList>
#include <QWidget>

class FormBinder;
class QGridLayout;
class QLabel;
class QLineEdit;
namespace Schema {
struct VeldSleutel;
}

// The body of a calculator window, declared as rows rather than drawn: each row is a caption in
// the first column and, in value columns 1, 2, …, an input, a result or a text, optionally with a
// unit ("%") beside it. One grid lays everything out, so the window follows its fonts (and works
// at 150 %) without a single pixel rectangle. Inputs and results are either bound to a field of a
// table through the window's FormBinder (named by its typed key), or plain, for calculators that
// keep no record and whose window reads and writes them itself.
class Rekenblad : public QWidget
{
    Q_OBJECT
public:
    explicit Rekenblad(QWidget *ouder = nullptr);

    // Starts the next row with `titel` as its caption; answers the row's number.
    int rij(const QString &titel = {});
    // A row of its own: a heading over every column (bold), or a text over every column.
    QLabel *kop(const QString &tekst);
    QLabel *regelTekst(const QString &tekst);

    // In the current row, value column `kolom` (1 is the first after the caption):
    // an input named `naam` ("EditBedrag") that takes the keys `filter` lets through;
    QLineEdit *invoer(const QString &naam, ToetsFilter::Functie filter, const QString &eenheid = {}, int kolom = 1);
    // an input bound to `veld` of the record `binder` shows;
    QLineEdit *invoer(FormBinder &binder, const Schema::VeldSleutel &veld, ToetsFilter::Functie filter, int kolom = 1);
    // a result, right-aligned like an amount, that the window fills;
    QLabel *uitkomst(const QString &naam, const QString &eenheid = {}, int kolom = 1);
    // a result showing `veld`;
    QLabel *uitkomst(FormBinder &binder, const Schema::VeldSleutel &veld, int kolom = 1);
    // a text;
    QLabel *tekst(const QString &tekst, int kolom = 1, int breedte = 1);
    // any other widget (a button, a choice), over `breedte` value columns.
    void plaats(QWidget *w, int kolom = 1, int breedte = 1);
    // A row of its own holding `w` over every column (a choice with a long caption).
    void regel(QWidget *w);

    // Every input in the order it was declared: the order Enter and the arrows go through.
    const QList<QLineEdit *> &invoerVelden() const { return m_invoer; }
    QGridLayout *raster() const { return m_raster; }

private:
    int kolomVan(int kolom) const { return 2 * kolom - 1; }
    QLineEdit *nieuweInvoer(const QString &naam, ToetsFilter::Functie filter, int kolom);
    void eenheid(const QString &tekst, int kolom);

    QGridLayout *m_raster;
    int m_rij = -1;
    QList<QLineEdit *> m_invoer;
};
