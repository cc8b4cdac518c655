#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>

// The font of a piece of printed text. Every report prints in the one embedded sans-serif family
// (see Lettertypen), so only the size and the weight vary.
struct Letter {
    qreal punten = 9;
    bool vet = false;
    bool cursief = false;
    bool onderstreept = false;
    bool vastePitch = false; // every character as wide as the next: columns of figures in plain text
};

// The four looks of a printed answer box, in the order layouts number them.
enum class TmyCheckStyleType { csCheckInBox = 0, csXInBox = 1, csCheckMark = 2, csXMark = 3 };

// One positioned element of a printed page. Positions and sizes are millimetres from the top
// left corner of the paper.
struct RapportItem {
    enum class Soort { Tekst, Lijn, Kader, Vinkje, Html };
    Soort soort = Soort::Tekst;
    QRectF rect;          // Lijn: from topLeft to bottomRight
    QString tekst;        // Tekst: one line; Vinkje: the glyph; Html: the document
    Letter letter;        // Tekst
    Qt::Alignment uitlijning = Qt::AlignLeft;
    qreal lijnDikte = 0.2; // Lijn, Kader (mm)
    QColor kleur = Qt::black;
    QColor achtergrond;    // Vinkje: filled unless invalid (transparent)
    qreal glyphPunten = 0; // Vinkje: font size that makes the glyph cell as high as the box
    qreal htmlVanaf = 0;   // Html: where in the laid-out document this part starts (mm)
};

struct RapportPagina {
    QList<RapportItem> items;
};

// A laid-out report: pages of positioned items, ready for any paint device.
struct RapportDocument {
    QString titel;
    qreal breedte = 210; // A4 portrait, mm
    qreal hoogte = 297;
    QList<RapportPagina> paginas;

    // Every text item of one page, top to bottom and left to right: what a reader of the page
    // sees, for tests that do not need a PDF.
    QStringList teksten(int pagina) const;
};
