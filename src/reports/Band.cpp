/*
 * Builds a band's list of items and its page break points, and cuts a band in two at a break. Each
 * adding method appends one RapportItem (memo may append several), with a rectangle in millimetres
 * from the band's top. memo and html also record, as break points, the y where each line after the
 * first begins. hoogte answers the lowest item edge or the minimum height, whichever is larger.
 * splits moves the items and break points at or below a cut into a new band, shifted up by the
 * cut.
 */
#include "reports/Band.h"

#include "reports/Meting.h"
#include "reports/TmyCheckBox.h"

#include <algorithm>

RapportItem &Band::label(qreal x, qreal y, const QString &tekst, const Letter &letter, qreal breedte,
                         Qt::Alignment uitlijning)
{
    RapportItem it;
    it.soort = RapportItem::Soort::Tekst;
    it.tekst = tekst;
    it.letter = letter;
    it.uitlijning = uitlijning;
    // Without a width, the rectangle is exactly as wide as the measured text, so the alignment has
    // no spare room to act in.
    const qreal w = breedte > 0 ? breedte : Meting::breedte(tekst, letter);
    it.rect = QRectF(x, y, w, Meting::regelHoogte(letter));
    m_items.append(it);
    return m_items.last();
}

qreal Band::memo(qreal x, qreal y, qreal breedte, const QString &tekst, const Letter &letter)
{
    const qreal h = Meting::regelHoogte(letter);
    const QStringList regels = Meting::regels(tekst, letter, breedte);
    // A break point is recorded at the top of every line but the first. For example, three lines
    // of height 4 starting at y 10 give the points 14 and 18.
    for (int i = 0; i < regels.size(); ++i) {
        if (i > 0)
            m_breekpunten.append(y + i * h);
        // An empty line adds no item, but it still takes its line of height in the returned total.
        if (!regels[i].isEmpty())
            label(x, y + i * h, regels[i], letter, breedte);
    }
    return regels.size() * h;
}

void Band::lijn(qreal x1, qreal y1, qreal x2, qreal y2, qreal dikte)
{
    RapportItem it;
    it.soort = RapportItem::Soort::Lijn;
    // The two ends become opposite corners, so the rectangle may be upside down (y2 above y1).
    // This is why hoogte and splits take both top and bottom into account.
    it.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    it.lijnDikte = dikte;
    m_items.append(it);
}

void Band::kader(const QRectF &rect, qreal dikte)
{
    RapportItem it;
    it.soort = RapportItem::Soort::Kader;
    it.rect = rect;
    it.lijnDikte = dikte;
    m_items.append(it);
}

void Band::vinkje(const TmyCustomCheckBox &box)
{
    // A hidden box adds nothing to the band.
    if (box.Visible)
        m_items.append(box.tekenOpdracht());
}

qreal Band::html(qreal x, qreal y, qreal breedte, const QString &inhoud)
{
    const Meting::HtmlMaat maat = Meting::html(inhoud, breedte);
    RapportItem it;
    it.soort = RapportItem::Soort::Html;
    it.tekst = inhoud;
    it.rect = QRectF(x, y, breedte, maat.hoogte);
    m_items.append(it);
    for (qreal grens : maat.regelGrenzen)
        if (grens > 0)
            m_breekpunten.append(y + grens);
    return maat.hoogte;
}

qreal Band::hoogte() const
{
    qreal h = m_minHoogte;
    for (const RapportItem &it : m_items)
        h = std::max(h, it.soort == RapportItem::Soort::Lijn ? std::max(it.rect.top(), it.rect.bottom())
                                                              : it.rect.bottom());
    return h;
}

Band Band::splits(qreal y)
{
    Band rest;
    QList<RapportItem> boven;
    for (RapportItem it : m_items) {
        const qreal top = std::min(it.rect.top(), it.rect.bottom());
        // The small tolerance sends an item that starts at the cut, give or take rounding, into
        // the lower band.
        if (top >= y - 1e-9) {
            it.rect.translate(0, -y);
            rest.m_items.append(it);
        } else if (it.soort == RapportItem::Soort::Html && it.rect.bottom() > y + 1e-9) {
            RapportItem onder = it;
            it.rect.setBottom(y);
            onder.htmlVanaf += y - onder.rect.top();
            onder.rect = QRectF(onder.rect.left(), 0, onder.rect.width(), onder.rect.bottom() - y);
            boven.append(it);
            rest.m_items.append(onder);
        } else {
            boven.append(it);
        }
    }
    for (qreal b : m_breekpunten)
        if (b > y + 1e-9)
            rest.m_breekpunten.append(b - y);
    // Break points at the cut itself are dropped from both bands, since the cut already falls
    // there.
    m_breekpunten.erase(std::remove_if(m_breekpunten.begin(), m_breekpunten.end(), [y](qreal b) { return b >= y - 1e-9; }),
                        m_breekpunten.end());
    m_items = boven;
    // The minimum height is shared out as well: a minimum of 20 cut at 15 leaves 15 above and 5
    // below.
    rest.m_minHoogte = std::max<qreal>(0, m_minHoogte - y);
    m_minHoogte = std::min(m_minHoogte, y);
    // The lower part is now the one that precedes the next band, so the keep-with-next flag moves
    // to it.
    rest.houdBijVolgende = houdBijVolgende;
    houdBijVolgende = false;
    return rest;
}
