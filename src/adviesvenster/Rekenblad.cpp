/*
 * A grid sheet for calculation windows. Column 0 takes captions, and each value column is followed
 * by a grid column for its unit. rij() starts a new row, and every other call places its widget on
 * the current row, so calls must come in the order of the rows. Inputs are collected in m_invoer
 * so a window can walk all of them.
 */
#include "adviesvenster/Rekenblad.h"

#include "forms/FormBinder.h"
#include "schema/Sleutels.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Wide enough for an amount of fourteen digits with its separators in the window's font.
int veldBreedte(const QWidget *w) { return w->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999.999,99")) + 12; }

} // namespace

Rekenblad::Rekenblad(QWidget *ouder) : QWidget(ouder), m_raster(new QGridLayout(this))
{
    m_raster->setContentsMargins(0, 0, 0, 0);
    m_raster->setHorizontalSpacing(8);
    m_raster->setVerticalSpacing(4);
    // The captions take what room is left; value columns keep their width.
    m_raster->setColumnStretch(0, 1);
}

int Rekenblad::rij(const QString &titel)
{
    // The counter moves before it is used, so every call opens a fresh row, even one without a
    // caption.
    ++m_rij;
    if (!titel.isEmpty()) {
        auto *l = new QLabel(titel, this);
        m_raster->addWidget(l, m_rij, 0);
    }
    return m_rij;
}

QLabel *Rekenblad::kop(const QString &tekst)
{
    QLabel *l = regelTekst(tekst);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel *Rekenblad::regelTekst(const QString &tekst)
{
    rij();
    auto *l = new QLabel(tekst, this);
    l->setWordWrap(true);
    // A span of -1 reaches the last grid column, so the text runs across all value and unit
    // columns.
    m_raster->addWidget(l, m_rij, 0, 1, -1);
    return l;
}

void Rekenblad::eenheid(const QString &tekst, int kolom)
{
    // No unit text means no label, and the unit column of that row stays empty.
    if (!tekst.isEmpty())
        m_raster->addWidget(new QLabel(tekst, this), m_rij, kolomVan(kolom) + 1);
}

QLineEdit *Rekenblad::nieuweInvoer(const QString &naam, ToetsFilter::Functie filter, int kolom)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(naam);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The minimum width keeps a field from shrinking below a fourteen-digit amount when the window
    // narrows.
    e->setMinimumWidth(veldBreedte(e));
    if (filter)
        ToetsFilter::installeer(e, filter);
    m_raster->addWidget(e, m_rij, kolomVan(kolom));
    m_invoer << e;
    return e;
}

QLineEdit *Rekenblad::invoer(const QString &naam, ToetsFilter::Functie filter, const QString &eenheidTekst, int kolom)
{
    QLineEdit *e = nieuweInvoer(naam, filter, kolom);
    eenheid(eenheidTekst, kolom);
    return e;
}

QLineEdit *Rekenblad::invoer(FormBinder &binder, const Schema::VeldSleutel &veld, ToetsFilter::Functie filter, int kolom)
{
    QLineEdit *e = nieuweInvoer(QString(), filter, kolom);
    binder.bind(e, veld);
    // The DB name is set after binding, replacing the empty name the field got on creation.
    e->setObjectName(QStringLiteral("DBEdit") + binder.veldNaam(veld));
    return e;
}

QLabel *Rekenblad::uitkomst(const QString &naam, const QString &eenheidTekst, int kolom)
{
    auto *l = new QLabel(this);
    l->setObjectName(naam);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(veldBreedte(l));
    // The result is made selectable so the user can copy it with the mouse.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_raster->addWidget(l, m_rij, kolomVan(kolom));
    eenheid(eenheidTekst, kolom);
    return l;
}

QLabel *Rekenblad::uitkomst(FormBinder &binder, const Schema::VeldSleutel &veld, int kolom)
{
    QLabel *l = uitkomst(QString(), QString(), kolom);
    binder.bind(l, veld);
    l->setObjectName(QStringLiteral("DBText") + binder.veldNaam(veld));
    return l;
}

QLabel *Rekenblad::tekst(const QString &tekst, int kolom, int breedte)
{
    auto *l = new QLabel(tekst, this);
    // Each logical column covers a value and a unit grid column, so a width of 2 spans four grid
    // columns.
    m_raster->addWidget(l, m_rij, kolomVan(kolom), 1, 2 * breedte);
    return l;
}

void Rekenblad::plaats(QWidget *w, int kolom, int breedte)
{
    w->setParent(this);
    // Here the span is one less: a width of 1 takes only the value column, leaving its unit column
    // free.
    m_raster->addWidget(w, m_rij, kolomVan(kolom), 1, 2 * breedte - 1);
}

void Rekenblad::regel(QWidget *w)
{
    // regel always takes a fresh row and spans the full width, like regelTekst.
    rij();
    w->setParent(this);
    m_raster->addWidget(w, m_rij, 0, 1, -1);
}
