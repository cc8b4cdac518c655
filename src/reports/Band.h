#pragma once

#include "reports/RapportDocument.h"

#include <QList>

class TmyCustomCheckBox;

// A horizontal strip of a report: items placed in millimetres from the band's top left corner.
// The engine never splits a band except at the break points its multi-line texts leave between
// their lines, so a row of a list always stays on one page.
class Band
{
public:
    explicit Band(qreal minHoogte = 0) : m_minHoogte(minHoogte) {}

    // One line of text. With a width, the text is aligned within it (right for amounts);
    // without, it takes its natural width.
    RapportItem &label(qreal x, qreal y, const QString &tekst, const Letter &letter = {}, qreal breedte = 0,
                       Qt::Alignment uitlijning = Qt::AlignLeft);
    // Text broken into lines within the width; answers its height. Pages may break between its lines.
    qreal memo(qreal x, qreal y, qreal breedte, const QString &tekst, const Letter &letter = {});
    void lijn(qreal x1, qreal y1, qreal x2, qreal y2, qreal dikte = 0.2);
    void kader(const QRectF &rect, qreal dikte = 0.2);
    void vinkje(const TmyCustomCheckBox &box);
    // Rich text laid out at the width; answers its height. Pages may break between its lines.
    qreal html(qreal x, qreal y, qreal breedte, const QString &html);

    // Keeps the band on one page even where its texts have several lines (a form row whose
    // label wraps must not leave its answer boxes behind).
    void houdHeel() { m_breekpunten.clear(); }
    // At least this high, whatever its items take.
    void zetMinHoogte(qreal h) { m_minHoogte = h; }
    qreal hoogte() const;
    bool isLeeg() const { return m_items.isEmpty(); }

    // Moves to the next page together with the band after it (a heading is never left alone).
    bool houdBijVolgende = false;
    // Starts on a new page.
    bool nieuwePagina = false;
    // A row of a table: the index (in its report) of the table's heading band, which is
    // printed again above it when the row opens a new page; -1 for other bands.
    int herhaalKop = -1;

    const QList<RapportItem> &items() const { return m_items; }
    const QList<qreal> &breekpunten() const { return m_breekpunten; }
    // The part above `y` stays in this band; the part below comes back as a new band.
    Band splits(qreal y);

private:
    qreal m_minHoogte = 0;
    QList<RapportItem> m_items;
    QList<qreal> m_breekpunten;
};
