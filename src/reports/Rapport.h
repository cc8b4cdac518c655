#pragma once

#include "reports/Band.h"
#include "reports/RapportDocument.h"

#include <QMarginsF>
#include <functional>

// A report laid out on A4 in millimetres: a page header and footer around a vertical chain of
// bands. A section that is not printed is simply not added, so it takes no room. Bands move to the
// next page whole (a multi-line text may break between its lines), and a band marked
// houdBijVolgende goes along with the band after it. The page count of "n / N" comes from a
// second pass over the laid-out pages.
class Rapport
{
public:
    using KopVoet = std::function<Band(int pagina, int aantal)>;

    explicit Rapport(const QString &titel, const QMarginsF &margesMm = QMarginsF(6.35, 6.35, 6.35, 6.35));

    // The header's height must not depend on the page count (it is measured with aantal 0).
    void zetKoptekst(KopVoet kop, bool ookOpEerstePagina = true);
    void zetVoettekst(KopVoet voet);
    void voegToe(const Band &band);
    // How many bands the report has so far: the index the next band gets.
    int aantalBanden() const { return int(m_banden.size()); }
    // A list: the heading band and its rows; nothing at all when there are no rows. The heading
    // never stays alone at the foot of a page.
    void voegLijstToe(Band kop, const QList<Band> &rijen);

    // Width between the left and right margin.
    qreal breedte() const { return m_papier.width() - m_marges.left() - m_marges.right(); }
    const QString &titel() const { return m_titel; }

    RapportDocument maak() const;

    // The footer every report of this program prints: "n / N" centred.
    static KopVoet paginaNummerVoet(qreal breedte);

private:
    QString m_titel;
    QSizeF m_papier{210, 297};
    QMarginsF m_marges;
    KopVoet m_kop;
    bool m_kopOpEerste = true;
    KopVoet m_voet;
    QList<Band> m_banden;
};
