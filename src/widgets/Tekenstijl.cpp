#include "widgets/Tekenstijl.h"

#include <QApplication>
#include <QCache>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

namespace {

// What a caption looks like: everything its picture depends on.
struct Tekstsleutel {
    QString tekst;
    QFont font;
    QSize maat;
    int vlaggen = 0;
    QRgb kleur = 0;
    int richting = 0;
    qreal dpr = 1;
    bool operator==(const Tekstsleutel &) const = default;
};

size_t qHash(const Tekstsleutel &s, size_t seed = 0)
{
    return qHashMulti(seed, s.tekst, s.font, s.maat.width(), s.maat.height(), s.vlaggen, s.kleur, s.richting);
}

// What the panel of an input field looks like. The colours are those the panel is drawn with;
// the palette's own key differs per widget, so it would never find a picture again.
struct Vlaksleutel {
    QSize maat;
    uint staat = 0;
    int lijn = 0;
    int kenmerken = 0;
    int groep = 0;
    int richting = 0;
    QRgb basis = 0, venster = 0, accent = 0, schaduw = 0;
    qreal dpr = 1;
    bool operator==(const Vlaksleutel &) const = default;
};

size_t qHash(const Vlaksleutel &s, size_t seed = 0)
{
    return qHashMulti(seed, s.maat.width(), s.maat.height(), s.staat, s.lijn, s.kenmerken, s.groep, s.basis,
                      s.venster, s.accent);
}

// At most this many kilobytes of pictures per kind; the least used go first.
constexpr int Kilobytes = 8 * 1024;
// A caption larger than this is drawn each time: a picture of it would crowd out many others.
constexpr qint64 GrootstePixels = 128 * 1024;

bool kopieren = true;

// Whether a picture can stand in: a raster surface, shifted by whole device pixels only, drawn
// plainly over what is there, at the font resolution a picture has.
bool kanKopieren(const QPainter *p)
{
    if (!kopieren)
        return false;
    const QPaintEngine *motor = p->paintEngine();
    if (!motor || motor->type() != QPaintEngine::Raster)
        return false;
    const QTransform t = p->deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != qRound(t.dx()) || t.dy() != qRound(t.dy()))
        return false;
    if (p->compositionMode() != QPainter::CompositionMode_SourceOver || p->opacity() != 1.0)
        return false;
    static const int dpi = QPixmap(1, 1).logicalDpiY();
    return p->device()->logicalDpiY() == dpi;
}

// A picture, and where it goes from the top left of what it stands in for.
struct Beeld {
    QPixmap pixmap;
    QPoint plaats;
};

int kosten(const Beeld &b) { return qMax(1, int(qint64(b.pixmap.width()) * b.pixmap.height() * 4 / 1024)); }

// Copies the picture kept under `sleutel` to `doel`, made first by `maak` when there is none.
template <typename Sleutel, typename Maker>
void teken(QCache<Sleutel, Beeld> &beelden, Sleutel &&sleutel, QPainter *painter, QPoint doel, Maker maak)
{
    const Beeld *beeld = beelden.object(sleutel);
    if (!beeld) {
        auto *nieuw = new Beeld(maak());
        const Beeld kopie = *nieuw;
        // Too large to keep, the cache lets go of it at once: then this one drawing uses it.
        if (!beelden.insert(std::forward<Sleutel>(sleutel), nieuw, kosten(kopie))) {
            painter->drawPixmap(doel + kopie.plaats, kopie.pixmap);
            return;
        }
        beeld = nieuw;
    }
    painter->drawPixmap(doel + beeld->plaats, beeld->pixmap);
}

QPixmap leegBeeld(QSize maat, qreal dpr)
{
    QPixmap beeld(maat * dpr);
    beeld.setDevicePixelRatio(dpr);
    beeld.fill(Qt::transparent);
    return beeld;
}

} // namespace

// On top of the style the application would otherwise have, so the platform's look stays.
Tekenstijl::Tekenstijl()
    : QProxyStyle(QApplication::style() ? QApplication::style()->name() : QStringLiteral("Fusion"))
{
}

void Tekenstijl::installeer()
{
    if (!dynamic_cast<Tekenstijl *>(QApplication::style()))
        QApplication::setStyle(new Tekenstijl);
}

void Tekenstijl::zetKopieren(bool aan) { kopieren = aan; }

void Tekenstijl::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                              const QString &text, QPalette::ColorRole textRole) const
{
    // A disabled caption may be etched or dithered against the painter's background: drawn.
    const QBrush kwast = textRole == QPalette::NoRole ? painter->pen().brush() : pal.brush(textRole);
    if (text.isEmpty() || !enabled || rect.isEmpty() || qint64(rect.width()) * rect.height() > GrootstePixels
        || kwast.style() != Qt::SolidPattern || !kanKopieren(painter)) {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        return;
    }
    static QCache<Tekstsleutel, Beeld> beelden(Kilobytes);
    const qreal dpr = painter->device()->devicePixelRatio();
    Tekstsleutel sleutel{text,  painter->font(), rect.size(), flags, kwast.color().rgba(),
                         int(painter->layoutDirection()), dpr};
    teken(beelden, std::move(sleutel), painter, rect.topLeft(), [&] {
        // Only where the letters are, with a little room around them: a glyph may reach
        // outside its box (the foot of a T, a slanted letter), as it does when drawn.
        const QRect vak(QPoint(0, 0), rect.size());
        const int rand = 2 + painter->fontMetrics().height() / 4;
        const QRect deel = painter->boundingRect(vak, flags, text).adjusted(-rand, -rand, rand, rand)
                           & vak.adjusted(-rand, -rand, rand, rand);
        Beeld b{leegBeeld(deel.size(), dpr), deel.topLeft()};
        QPainter p(&b.pixmap);
        // Every property of the painter's font counts, also those it took over from its widget:
        // otherwise the picture's painter fills them in from the application's font.
        QFont font = painter->font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        p.setFont(font);
        p.setPen(QPen(kwast, painter->pen().widthF()));
        p.setRenderHints(painter->renderHints());
        p.setLayoutDirection(painter->layoutDirection());
        QProxyStyle::drawItemText(&p, vak.translated(-deel.topLeft()), flags, pal, enabled, text, textRole);
        return b;
    });
}

void Tekenstijl::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const auto *veld = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (element != PE_PanelLineEdit || !veld || option->rect.isEmpty()
        || option->palette.base().style() != Qt::SolidPattern || !kanKopieren(painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    static QCache<Vlaksleutel, Beeld> beelden(Kilobytes);
    const qreal dpr = painter->device()->devicePixelRatio();
    const QPalette &pal = option->palette;
    Vlaksleutel sleutel{option->rect.size(),
                        uint(option->state),
                        veld->lineWidth,
                        int(veld->features),
                        int(pal.currentColorGroup()),
                        int(option->direction),
                        pal.base().color().rgba(),
                        pal.window().color().rgba(),
                        pal.highlight().color().rgba(),
                        pal.shadow().color().rgba(),
                        dpr};
    teken(beelden, std::move(sleutel), painter, option->rect.topLeft(), [&] {
        Beeld b{leegBeeld(option->rect.size(), dpr), {}};
        QPainter p(&b.pixmap);
        QStyleOptionFrame kopie = *veld;
        kopie.rect = QRect(QPoint(0, 0), option->rect.size());
        QProxyStyle::drawPrimitive(element, &kopie, &p, widget);
        return b;
    });
}

void Tekenstijl::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    // The empty progress bar every window shows while nothing is being calculated. A bar in
    // progress changes with each step, and a busy one moves: those are drawn.
    const auto *balk = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (element != CE_ProgressBar || !balk || balk->maximum <= balk->minimum || balk->progress != balk->minimum
        || option->rect.isEmpty() || !kanKopieren(painter)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    static QCache<QString, Beeld> beelden(Kilobytes);
    const qreal dpr = painter->device()->devicePixelRatio();
    const QPalette &pal = option->palette;
    QString sleutel = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                          .arg(option->rect.width())
                          .arg(option->rect.height())
                          .arg(uint(option->state))
                          .arg(balk->minimum)
                          .arg(balk->maximum)
                          .arg(int(balk->textVisible) | int(balk->invertedAppearance) << 1 | int(balk->bottomToTop) << 2)
                          .arg(int(balk->textAlignment))
                          .arg(int(option->direction))
                          .arg(dpr);
    for (const QPalette::ColorRole rol : {QPalette::Base, QPalette::Window, QPalette::Highlight, QPalette::HighlightedText,
                                          QPalette::Text, QPalette::WindowText, QPalette::Button, QPalette::Dark,
                                          QPalette::Shadow, QPalette::Light})
        sleutel += QLatin1Char(' ') + QString::number(pal.color(rol).rgba(), 16);
    sleutel += QLatin1Char(' ') + painter->font().toString() + QLatin1Char(' ') + balk->text;
    teken(beelden, std::move(sleutel), painter, option->rect.topLeft(), [&] {
        Beeld b{leegBeeld(option->rect.size(), dpr), {}};
        QPainter p(&b.pixmap);
        QFont font = painter->font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        p.setFont(font);
        QStyleOptionProgressBar kopie = *balk;
        kopie.rect = QRect(QPoint(0, 0), option->rect.size());
        QProxyStyle::drawControl(element, &kopie, &p, widget);
        return b;
    });
}
