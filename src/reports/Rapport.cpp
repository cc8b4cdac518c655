/*
 * Collects bands plus header and footer callbacks, and maak lays them out in two passes. The first
 * pass walks the bands down the page and starts a new page when a band, or a chain of
 * houdBijVolgende bands, does not fit. A band that is too tall is cut at its break points, and a
 * table's heading is repeated above a row that opens a page. The second pass places the header and
 * footer on each page, now that the page count is known. RapportDocument::teksten then reads a
 * page back in reading order.
 */
#include "reports/Rapport.h"

#include "reports/Meting.h"

Rapport::Rapport(const QString &titel, const QMarginsF &margesMm) : m_titel(titel), m_marges(margesMm) {}

void Rapport::zetKoptekst(KopVoet kop, bool ookOpEerstePagina)
{
    m_kop = std::move(kop);
    m_kopOpEerste = ookOpEerstePagina;
}

void Rapport::zetVoettekst(KopVoet voet)
{
    m_voet = std::move(voet);
}

void Rapport::voegToe(const Band &band)
{
    m_banden.append(band);
}

// The heading is marked houdBijVolgende here, so maak keeps it together with the start of the
// first row.
void Rapport::voegLijstToe(Band kop, const QList<Band> &rijen)
{
    if (rijen.isEmpty())
        return;
    kop.houdBijVolgende = true;
    m_banden.append(kop);
    m_banden.append(rijen);
}

Rapport::KopVoet Rapport::paginaNummerVoet(qreal breedte)
{
    // Called once for each page with its number and the total, e.g. "3 / 7". maak also calls it
    // with aantal 0 just to learn its height.
    return [breedte](int n, int aantal) {
        Band b;
        b.label(0, 2, QStringLiteral("%1 / %2").arg(n).arg(aantal), Letter{8}, breedte, Qt::AlignHCenter);
        return b;
    };
}

namespace {

void plaats(RapportPagina &pagina, const Band &band, qreal x, qreal y)
{
    // Each item is taken by value and shifted from the band's own origin to (x, y) on the page.
    // The band itself is left untouched.
    for (RapportItem it : band.items()) {
        it.rect.translate(x, y);
        pagina.items.append(it);
    }
}

// The height a band needs before the page may end: up to its first break point.
qreal eersteDeel(const Band &b)
{
    return b.breekpunten().isEmpty() ? b.hoogte() : b.breekpunten().first();
}

} // namespace

RapportDocument Rapport::maak() const
{
    RapportDocument doc;
    doc.titel = m_titel;
    doc.breedte = m_papier.width();
    doc.hoogte = m_papier.height();

    // In the first pass the count is unknown, so the header is built with aantal 0. Page 1
    // reserves no room when the header is left off the first page.
    auto kopHoogte = [&](int n) {
        if (!m_kop || (n == 1 && !m_kopOpEerste))
            return qreal(0);
        return m_kop(n, 0).hoogte();
    };
    // The footer height is measured once, for page 1, and reserved on every page.
    const qreal voetHoogte = m_voet ? m_voet(1, 0).hoogte() : 0;
    // onder is the lowest y a body band may reach, and also where the footer's top goes in the
    // second pass.
    const qreal onder = m_papier.height() - m_marges.bottom() - voetHoogte;

    // First pass: the body, page by page.
    doc.paginas.append(RapportPagina{});
    qreal boven = m_marges.top() + kopHoogte(1);
    qreal y = boven;
    auto nieuwePagina = [&] {
        doc.paginas.append(RapportPagina{});
        boven = m_marges.top() + kopHoogte(int(doc.paginas.size()));
        y = boven;
    };

    for (int i = 0; i < m_banden.size(); ++i) {
        Band band = m_banden[i];
        // A table row that opens a page gets its table's heading above it again.
        auto nieuwePaginaVoor = [&](const Band &b) {
            nieuwePagina();
            if (b.herhaalKop >= 0 && b.herhaalKop < m_banden.size()) {
                const Band &kop = m_banden[b.herhaalKop];
                plaats(doc.paginas.last(), kop, m_marges.left(), y);
                y += kop.hoogte();
            }
        };
        // The y > boven test keeps a band marked nieuwePagina at the top of an empty page from
        // leaving a blank page.
        if (band.nieuwePagina && y > boven)
            nieuwePagina();
        // A heading needs room for itself and the start of what follows it.
        qreal nodig = band.houdBijVolgende ? band.hoogte() : eersteDeel(band);
        // An example: a heading 8 mm high, marked houdBijVolgende, followed by a row 5 mm high
        // with no break points gives nodig = 8 + 5 = 13. If the row had a break point at 4 mm,
        // nodig would be 8 + 4 = 12.
        for (int j = i; j + 1 < m_banden.size() && m_banden[j].houdBijVolgende; ++j)
            nodig += m_banden[j + 1].houdBijVolgende ? m_banden[j + 1].hoogte() : eersteDeel(m_banden[j + 1]);
        // The 1e-9 absorbs rounding. When the band is already at the top of a page (y == boven),
        // it stays there, so an oversized band cannot open empty page after empty page.
        if (y + nodig > onder + 1e-9 && y > boven)
            nieuwePaginaVoor(band);
        // Too long for the rest of the page: cut at the last break point that still fits.
        while (y + band.hoogte() > onder + 1e-9) {
            qreal snede = -1;
            for (qreal b : band.breekpunten())
                if (y + b <= onder + 1e-9)
                    snede = b;
            if (snede <= 0)
                break;
            Band rest = band.splits(snede);
            plaats(doc.paginas.last(), band, m_marges.left(), y);
            // The rest is checked for herhaalKop, so the table heading appears again above the
            // continuation.
            nieuwePaginaVoor(rest);
            band = rest;
        }
        plaats(doc.paginas.last(), band, m_marges.left(), y);
        y += band.hoogte();
    }

    // Second pass: header and footer, now that the page count is known.
    const int aantal = int(doc.paginas.size());
    for (int n = 1; n <= aantal; ++n) {
        RapportPagina &pagina = doc.paginas[n - 1];
        if (m_kop && (n > 1 || m_kopOpEerste))
            plaats(pagina, m_kop(n, aantal), m_marges.left(), m_marges.top());
        if (m_voet)
            plaats(pagina, m_voet(n, aantal), m_marges.left(), onder);
    }
    return doc;
}

QStringList RapportDocument::teksten(int pagina) const
{
    QList<RapportItem> items;
    // value() gives an empty page for an index out of range, so such a page answers an empty list.
    // Only Tekst and Vinkje items count.
    for (const RapportItem &it : paginas.value(pagina).items)
        if (it.soort == RapportItem::Soort::Tekst || it.soort == RapportItem::Soort::Vinkje)
            items.append(it);
    std::stable_sort(items.begin(), items.end(), [](const RapportItem &a, const RapportItem &b) {
        // Tops less than 0.5 mm apart count as one row and are ordered left to right. stable_sort
        // keeps the order of items in the same spot.
        if (qAbs(a.rect.top() - b.rect.top()) > 0.5)
            return a.rect.top() < b.rect.top();
        return a.rect.left() < b.rect.left();
    });
    QStringList uit;
    for (const RapportItem &it : items)
        uit << it.tekst;
    return uit;
}
